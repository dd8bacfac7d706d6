#include "game/services/register_service_components.h"

#include "game/services/bridge.h"

namespace game {

void RegisterServiceComponents(eng::ComponentRegistry& registry) {
  registry.Add<Bridge>();
}

}  // namespace game
