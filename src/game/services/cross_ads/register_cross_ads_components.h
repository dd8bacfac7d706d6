#pragma once
#include "engine/core/component_type.h"

namespace game {

// Adds CrossAdsManager and CrossAdsPanel.
void RegisterCrossAdsComponents(eng::ComponentRegistry& registry);

}  // namespace game
