#pragma once
#include "engine/core/component.h"

namespace game {

// Marks a level's tutorial picture; it has no behaviour of its own.
class Tutorial final : public eng::Component {};

}  // namespace game
