/*
 * Runs a delayed action as a sequence hosted by a component, and reads animation lengths from
 * skeleton data.
 */
#include "game/foundation/task_util.h"

#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/skeleton/skeleton_animation.h"

namespace game {

eng::SequenceHandle TaskUtil::Delay(eng::Component& mon, std::function<void()> action, float time) {
  // The action is moved into a by-value parameter of the sequence, so it outlives this call.
  return eng::StartSequence(mon, IEDelay(time, std::move(action)));
}

eng::Sequence TaskUtil::IEDelay(float time, std::function<void()> action) {
  co_await eng::WaitSeconds(time);
  if (action) action();
}

float TaskUtil::GetAnimationDuration(const eng::SkeletonAnimation& skeletonAnim, std::string_view animationName) {
  // The authored data, so that a figure that has not woken yet (a hidden pose) has its lengths.
  const eng::SkeletonData& data = skeletonAnim.skeletonData ? *skeletonAnim.skeletonData : skeletonAnim.Skeleton().Data();
  if (const eng::Animation* animation = data.FindAnimation(animationName))
    return animation->Duration();
  eng::Log::Error("skeleton: \"" + skeletonAnim.transform().Path() + "\" has no animation \"" +
                  std::string(animationName) + "\"");
  // A caller that passes this 0 on to Delay gets its action in the next frame.
  return 0;
}

}  // namespace game
