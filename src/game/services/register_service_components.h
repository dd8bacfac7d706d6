#pragma once
#include "engine/core/component_type.h"

namespace game {

// Adds Bridge, the service managers and the desktop services' components.
void RegisterServiceComponents(eng::ComponentRegistry& registry);

}  // namespace game
