#pragma once
// Batch runs over levels (the checker, the solver) spread their items over forked worker
// processes: each level plays in a process of its own state, so no locking is needed, and the
// results come back through pipes to be handed on in item order.
#include <functional>
#include <optional>
#include <string>

namespace game {

// Runs `task(i)` for every i in [0, count) on `workers` processes (inline when 1 or fewer) and
// calls `done(i, result)` in the calling process in ascending i, each as soon as it and every
// earlier one are in. A result is nullopt when its worker died before sending it.
void RunInWorkers(int count, int workers, const std::function<std::string(int)>& task,
                  const std::function<void(int, const std::optional<std::string>&)>& done);

// Keeps every loaded asset while it lives: sessions played one after another share them.
class KeepAssetsLoaded {
 public:
  KeepAssetsLoaded();
  ~KeepAssetsLoaded();
  KeepAssetsLoaded(const KeepAssetsLoaded&) = delete;
  KeepAssetsLoaded& operator=(const KeepAssetsLoaded&) = delete;
};

}  // namespace game
