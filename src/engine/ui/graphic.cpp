#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/render/material.h"

namespace eng::ui {

void Graphic::Awake() { RectTransform::Require(gameObject()); }

Color Graphic::DrawColor(float groupAlpha) const {
  Color c = Tinted(color, m_tint);
  c.a *= groupAlpha;
  return c;
}

void Graphic::Describe(Fields<Graphic>& f) {
  f.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace eng::ui
