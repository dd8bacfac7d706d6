#pragma once
// One delayed action on a host component's frame loop: it dies with the host.
#include <functional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/tasks/sequence_runner.h"

namespace eng {
class SkeletonAnimation;
}  // namespace eng

namespace game {

class TaskUtil {
 public:
  // Calls `action` once, in the first frame at which `time` seconds of scaled game time have
  // passed; never inside Delay itself, so a `time` of 0 or less runs it next frame. Never runs
  // if `mon`'s object is destroyed or deactivated first. A null action runs nothing.
  static eng::SequenceHandle Delay(eng::Component& mon, std::function<void()> action, float time);
  // The sequence Delay starts, not yet started.
  static eng::Sequence IEDelay(float time, std::function<void()> action);
  // Seconds of the named animation in `skeletonAnim`'s data; 0, after an error line, when the
  // data has no animation of that name.
  static float GetAnimationDuration(const eng::SkeletonAnimation& skeletonAnim, std::string_view animationName);
};

}  // namespace game
