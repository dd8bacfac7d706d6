#pragma once
// A short message on screen that removes itself after a while; one at a time. Off unless some
// code sets useToastUtil: the game itself never shows one.
#include <string_view>

#include "engine/core/object.h"

namespace eng {
class GameObject;
namespace ui {
class RectTransform;
}  // namespace ui
}  // namespace eng

namespace game {

class ToastUtil {
 public:
  enum class Position { Top = 0, Center = 1, Bottom = 2 };

  // The template: a canvas whose first child is the panel; the first child of the panel's first
  // child carries the Text.
  static constexpr std::string_view kTemplate = "ToastUtil/Message";

  // While false every operation returns at once.
  static inline bool useToastUtil = false;
  // The toast on screen; null when none is.
  static inline eng::Handle<eng::GameObject> currentClone;

  // Replaces the toast on screen, at once, by `msg` at `position` for `time` seconds.
  static void ShowMessage(std::string_view msg, Position position, float time);
  // 100 canvas units below the top edge, at the centre, or 100 above the bottom edge; any other
  // value leaves the rectangle as it is.
  static void SetPosition(eng::ui::RectTransform& rectTransform, Position position);
  static void RemoveClone(eng::GameObject& clone, float time);
};

}  // namespace game
