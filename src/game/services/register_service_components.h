#pragma once
#include "engine/core/component_type.h"

namespace game {

// Adds Bridge.
void RegisterServiceComponents(eng::ComponentRegistry& registry);

}  // namespace game
