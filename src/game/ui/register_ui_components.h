#pragma once
#include "engine/core/component_type.h"

namespace game {

// Adds UIController and the screens.
void RegisterUiComponents(eng::ComponentRegistry& registry);

}  // namespace game
