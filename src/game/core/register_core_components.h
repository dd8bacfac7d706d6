#pragma once
#include "engine/core/component_type.h"

namespace game {

// Adds every component of the gameplay core: the controller, level play, link targets, hints,
// touch input and the screenshot.
void RegisterCoreComponents(eng::ComponentRegistry& registry);

}  // namespace game
