#pragma once
// The two animation events that switch a collider with an animation.
#include <string_view>

namespace game {

enum class SkeletonBoxEvent { On, Off, Other };

// "on" and "off" exactly; "On", "OFF" and every other name are Other.
constexpr SkeletonBoxEvent ParseSkeletonBoxEvent(std::string_view name) {
  if (name == "on") return SkeletonBoxEvent::On;
  if (name == "off") return SkeletonBoxEvent::Off;
  return SkeletonBoxEvent::Other;
}

}  // namespace game
