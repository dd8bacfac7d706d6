#pragma once
// One delayed action on a host component's frame loop: it dies with the host.
#include <functional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"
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
  // Calls `step` on `owner` `time` seconds later, as Delay does, hosted by `host`: the call dies
  // with the host and is skipped if the owner is gone by then. A null host schedules nothing.
  template <class T>
  static eng::SequenceHandle DelayCall(eng::Component* host, T& owner, void (T::*step)(), float time) {
    if (!host) return {};
    return Delay(
        *host,
        [self = eng::Handle<T>(&owner), step] {
          if (T* o = self.Get()) (o->*step)();
        },
        time);
  }
  // The same, hosted by the owner itself.
  template <class T>
  static eng::SequenceHandle DelayCall(T& owner, void (T::*step)(), float time) {
    return DelayCall(&owner, owner, step, time);
  }
  // The sequence Delay starts, not yet started.
  static eng::Sequence IEDelay(float time, std::function<void()> action);
  // Seconds of the named animation in `skeletonAnim`'s data; 0, after an error line, when the
  // data has no animation of that name.
  static float GetAnimationDuration(const eng::SkeletonAnimation& skeletonAnim, std::string_view animationName);
};

}  // namespace game
