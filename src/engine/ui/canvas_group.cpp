/*
 * Lists the group's settings by name as fields, and has a mask require a RectTransform on its
 * object when it awakes.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace eng::ui {

void CanvasGroup::Describe(Fields<CanvasGroup>& f) {
  f.Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

void RectMask2D::Awake() { RectTransform::Require(gameObject()); }

}  // namespace eng::ui
