/*
 * Holds posted actions until their delay has passed, then runs them from the frame loop. Post only
 * stores an action under the mutex; the host's Update calls Deliver, which moves due actions out
 * and runs them.
 */
#include "game/services/desktop/desktop_delivery.h"

#include <utility>

#include "engine/core/time.h"

namespace game {

void DesktopDelivery::Post(std::function<void()> action, float delaySeconds) {
  std::lock_guard lock(m_mutex);
  m_pending.push_back({std::move(action), delaySeconds});
}

void DesktopDelivery::Deliver(double now) {
  std::vector<std::function<void()>> due;
  {
    std::lock_guard lock(m_mutex);
    for (auto it = m_pending.begin(); it != m_pending.end();) {
      // An action with delay 0.3 first seen at 10.0 is due at 10.3; one with no delay is due in
      // this same pass.
      if (it->due < 0) it->due = now + it->delay;
      if (it->due <= now) {
        due.push_back(std::move(it->action));
        it = m_pending.erase(it);
      } else {
        ++it;
      }
    }
  }
  // Outside the lock: an action may post more, which wait for the next frame.
  for (std::function<void()>& action : due)
    if (action) action();
}

void DesktopDelivery::Clear() {
  std::lock_guard lock(m_mutex);
  m_pending.clear();
}

void DesktopServicesHost::OnDestroy() { DesktopDeliveryQueue().Clear(); }

void DesktopServicesHost::Update() {
  DesktopDeliveryQueue().Deliver(eng::Time::unscaledTime());
}

DesktopDelivery& DesktopDeliveryQueue() {
  static DesktopDelivery& delivery = *new DesktopDelivery;
  return delivery;
}

}  // namespace game
