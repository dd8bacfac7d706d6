#pragma once
#include "engine/core/component_type.h"

namespace game {

// Adds the level list and its cells, the win and lose popups, and the paged scroller.
void RegisterScreenComponents(eng::ComponentRegistry& registry);

}  // namespace game
