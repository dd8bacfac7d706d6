#pragma once
// A first-in first-out queue of actions for the main thread (a manager's ExecuteOnMainThread).
// Any thread may add; only the main thread drains, running each action with the lock released,
// so an action may add more, and those run in the same drain.
#include <deque>
#include <functional>
#include <mutex>

namespace game {

class MainThreadQueue {
 public:
  void Enqueue(std::function<void()> action);
  // Runs actions, oldest first, until the queue is empty.
  void Drain();
  // Runs actions, oldest first, while `ready()` holds; it is asked before each action and only
  // while something is queued. What is left keeps its order.
  void DrainWhile(const std::function<bool()>& ready);
  bool Empty() const;
  void Clear();

 private:
  std::function<void()> PopOldest();

  mutable std::mutex m_mutex;
  std::deque<std::function<void()>> m_actions;
};

}  // namespace game
