#pragma once
#include "engine/core/component_type.h"

namespace game {

// Adds UIController, the home screen, the in-game bar, the rating prompt and the small widgets.
void RegisterUiComponents(eng::ComponentRegistry& registry);

}  // namespace game
