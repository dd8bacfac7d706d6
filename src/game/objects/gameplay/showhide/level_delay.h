#pragma once
// Delayed steps hosted by a level rather than by the component that asks for them, so they go on
// while the component's object is hidden and end when the level is destroyed.
#include "engine/core/object.h"
#include "game/core/level/level.h"
#include "game/foundation/task_util.h"

namespace game {

// Runs `step` on `owner` `seconds` later, hosted by `host`, unless the owner is gone by then.
// Nothing is scheduled once the level is gone.
template <class T>
void DelayOnLevel(const eng::Handle<Level>& host, T& owner, void (T::*step)(), float seconds) {
  Level* level = host.Get();
  if (!level) return;
  TaskUtil::Delay(
      *level,
      [self = eng::Handle<T>(&owner), step] {
        if (T* s = self.Get()) (s->*step)();
      },
      seconds);
}

}  // namespace game
