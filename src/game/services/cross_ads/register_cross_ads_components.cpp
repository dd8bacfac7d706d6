/*
 * Puts the component types of the cross promotion into the given registry in one chained call.
 */
#include "game/services/cross_ads/register_cross_ads_components.h"

#include "game/services/cross_ads/cross_ads_manager.h"
#include "game/services/cross_ads/cross_ads_panel.h"

namespace game {

void RegisterCrossAdsComponents(eng::ComponentRegistry& registry) {
  registry.Add<CrossAdsManager>().Add<CrossAdsPanel>();
}

}  // namespace game
