#pragma once
// How the desktop services answer: like an outside service, they deliver their notices and
// continuations later, from any thread, and the game's frame loop hands them over on the main
// thread. A delay counts from the first frame that sees the posted action, on unscaled time.
#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace game {

class DesktopDelivery {
 public:
  // Any thread.
  void Post(std::function<void()> action, float delaySeconds = 0);
  // Main thread: runs every action that is due at `now`, in posting order.
  void Deliver(double now);
  // Drops every pending action: the scene they were meant for is gone.
  void Clear();

 private:
  struct Pending {
    std::function<void()> action;
    float delay = 0;
    double due = -1;  // set by the first Deliver that sees it
  };
  std::mutex m_mutex;
  std::vector<Pending> m_pending;
};

// The frame-loop side of DesktopDelivery: a persistent object the program makes at start. What
// is still pending when it goes is dropped with the scene it was meant for.
class DesktopServicesHost final : public eng::Component {
 public:
  void Update() override;
  void OnDestroy() override;

  static void Describe(eng::Fields<DesktopServicesHost>&) {}
};

// The one delivery of the desktop services; never destroyed, so a worker thread still running
// at exit can post to it.
DesktopDelivery& DesktopDeliveryQueue();

}  // namespace game
