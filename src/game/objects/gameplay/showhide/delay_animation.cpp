/*
 * Start freezes the animation with a time scale of 0 and schedules one delayed step that lets it
 * run.
 */
#include "game/objects/gameplay/showhide/delay_animation.h"

#include "engine/core/random.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/foundation/task_util.h"

namespace game {

void DelayAnimation::Start() {
  _animation = GetComponent<eng::SkeletonAnimation>();
  eng::SkeletonAnimation* animation = _animation.Get();
  if (!animation) return;
  animation->timeScale = 0;
  TaskUtil::Delay(
      *this,
      [held = _animation] {
        // Sets 1 whatever the scale was before Start, so an earlier value does not come back.
        if (eng::SkeletonAnimation* a = held.Get()) a->timeScale = 1;
      },
      eng::Random::Range(0.0f, kMaxDelay));
}

void DelayAnimation::Describe(eng::Fields<DelayAnimation>& f) {
  f.Field("_animation", &DelayAnimation::_animation);
}

}  // namespace game
