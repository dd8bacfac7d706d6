#pragma once
// Scrolls a scroll view so that one of its elements sits in the middle of the viewport.
#include "engine/core/math.h"

namespace eng::ui {
class RectTransform;
class ScrollRect;
}  // namespace eng::ui

namespace game {

class ScrollRectExtension {
 public:
  // Only the axes the view scrolls along move; clamped to 0..1 unless the view is unrestricted.
  static void CenterOnItem(eng::ui::ScrollRect& mScrollRect, eng::ui::RectTransform& target);
  // The world position of the centre of `target`'s rectangle.
  static eng::Vector3 GetWidgetWorldPoint(eng::ui::RectTransform& target);
  // `worldPoint` in `target`'s local space.
  static eng::Vector3 GetWorldPointInWidget(eng::ui::RectTransform& target,
                                            eng::Vector3 worldPoint);
};

}  // namespace game
