/*
 * Registers the service components by type with the engine's registry in one chained call; a new
 * service component has to be added to this chain to be included.
 */
#include "game/services/register_service_components.h"

#include "game/services/ads_manager.h"
#include "game/services/bridge.h"
#include "game/services/desktop/desktop_delivery.h"
#include "game/services/desktop/rewarded_video_overlay.h"
#include "game/services/services_manager.h"

namespace game {

void RegisterServiceComponents(eng::ComponentRegistry& registry) {
  registry.Add<Bridge>().Add<AdsManager>().Add<ServicesManager>().Add<DesktopServicesHost>().Add<RewardedVideoOverlay>();
}

}  // namespace game
