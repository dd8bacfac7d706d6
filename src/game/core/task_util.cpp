/*
 * Runs an action after a wait, as a coroutine sequence hosted on a component.
 */
#include "game/core/task_util.h"

#include <utility>

namespace game {

eng::SequenceHandle TaskUtil::Delay(eng::Component& mon, std::function<void()> action, float time) {
  return eng::StartSequence(mon, IEDelay(time, std::move(action)));
}

// Parameters are taken by value so that they live in the coroutine across the wait; an empty
// action is skipped.
eng::Sequence TaskUtil::IEDelay(float time, std::function<void()> action) {
  co_await eng::WaitSeconds(time);
  if (action) action();
}

}  // namespace game
