#include "game/services/bridge.h"

#include <fmt/format.h>

#include "engine/core/log.h"

namespace game {

void Bridge::SendEventLoadLevel(int level) {
  eng::Log::Info(fmt::format("analytics: LevelLoaded_{:02d}", level));
}

void Bridge::Awake() {
  instance = this;
}

void Bridge::OnDestroy() {
  if (instance == eng::Handle<Bridge>(this)) instance = nullptr;
}

}  // namespace game
