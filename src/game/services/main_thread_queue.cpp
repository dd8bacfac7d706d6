/*
 * Keeps actions from many threads in order under one mutex. Both drains take a single action at a
 * time through PopOldest and call it after the lock is gone, so an action can enqueue more without
 * deadlock.
 */
#include "game/services/main_thread_queue.h"

#include <utility>

namespace game {

void MainThreadQueue::Enqueue(std::function<void()> action) {
  if (!action) return;  // an empty action would end a drain early
  std::lock_guard lock(m_mutex);
  m_actions.push_back(std::move(action));
}

void MainThreadQueue::Drain() {
  while (std::function<void()> action = PopOldest()) action();
}

void MainThreadQueue::DrainWhile(const std::function<bool()>& ready) {
  while (!Empty() && ready())
    if (std::function<void()> action = PopOldest()) action();
}

bool MainThreadQueue::Empty() const {
  std::lock_guard lock(m_mutex);
  return m_actions.empty();
}

void MainThreadQueue::Clear() {
  std::lock_guard lock(m_mutex);
  m_actions.clear();
}

std::function<void()> MainThreadQueue::PopOldest() {
  std::lock_guard lock(m_mutex);
  if (m_actions.empty()) return {};
  std::function<void()> action = std::move(m_actions.front());
  m_actions.pop_front();
  return action;
}

}  // namespace game
