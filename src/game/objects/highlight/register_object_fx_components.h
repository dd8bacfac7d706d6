#pragma once
#include "engine/core/component_type.h"

namespace game {

// Adds HighlightObject, SpriteOutline, ObjectPoolManager and Pool.
void RegisterObjectFxComponents(eng::ComponentRegistry& registry);

}  // namespace game
