/*
 * Scrolls a view so that a chosen item comes to the centre of its viewport, as far as the scroll
 * limits allow. CenterOnItem brings the centres of both into the scroll view's local space by way
 * of world space, then turns the distance between them into a change of normalized position.
 */
#include "game/ui/paged/scroll_rect_extension.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace game {

eng::Vector3 ScrollRectExtension::GetWidgetWorldPoint(eng::ui::RectTransform& target) {
  const eng::ui::Rect rect = target.rect();
  // The step from pivot to centre: a pivot x of 0 and a width of 200 give 100, a centred pivot
  // gives 0.
  const eng::Vector3 pivotOffset{(0.5f - target.pivot.x) * rect.size.x,
                                 (0.5f - target.pivot.y) * rect.size.y, 0};
  const eng::Vector3 local = target.transform().localPosition() + pivotOffset;
  const eng::Transform* parent = target.transform().parent();
  return parent ? parent->TransformPoint(local) : local;
}

eng::Vector3 ScrollRectExtension::GetWorldPointInWidget(eng::ui::RectTransform& target,
                                                        eng::Vector3 worldPoint) {
  return target.transform().InverseTransformPoint(worldPoint);
}

void ScrollRectExtension::CenterOnItem(eng::ui::ScrollRect& mScrollRect,
                                       eng::ui::RectTransform& target) {
  eng::ui::RectTransform* own = mScrollRect.GetComponent<eng::ui::RectTransform>();
  eng::ui::RectTransform* content = mScrollRect.content.Get();
  if (!own || !content) return;
  const eng::Vector3 itemCenter = GetWorldPointInWidget(*own, GetWidgetWorldPoint(target));
  const eng::Vector3 viewCenter =
      GetWorldPointInWidget(*own, GetWidgetWorldPoint(mScrollRect.viewRect()));
  eng::Vector3 move = viewCenter - itemCenter;
  if (!mScrollRect.horizontal) move.x = 0;
  if (!mScrollRect.vertical) move.y = 0;
  // The content travels this far while the position goes from 0 to 1, in the opposite direction.
  // Content 1000 wide in a 400 view has 600, so a move of -150 adds 0.25.
  const eng::Vector2 room = content->rect().size - own->rect().size;
  eng::Vector2 position = mScrollRect.normalizedPosition();
  // An axis with no room to scroll keeps its position.
  if (room.x != 0) position.x -= move.x / room.x;
  if (room.y != 0) position.y -= move.y / room.y;
  // Items near an end therefore stop short of the centre unless movement is unrestricted.
  if (mScrollRect.movementType != eng::ui::MovementType::Unrestricted) {
    position.x = std::clamp(position.x, 0.0f, 1.0f);
    position.y = std::clamp(position.y, 0.0f, 1.0f);
  }
  mScrollRect.SetNormalizedPosition(position);
}

}  // namespace game
