#pragma once
// The outside services the managers use, one of each kind. The program installs the desktop
// ones at start; tests install fakes. A manager takes its copies when it wakes.
#include <memory>

#include "game/services/sdk/ad_mediation.h"
#include "game/services/sdk/ad_network.h"
#include "game/services/sdk/analytics_service.h"
#include "game/services/sdk/attribution_service.h"
#include "game/services/sdk/push_messaging.h"
#include "game/services/sdk/remote_config.h"
#include "game/services/sdk/social_network.h"
#include "game/services/sdk/video_ad_network.h"

namespace game {

struct OutsideServices {
  std::shared_ptr<AdMediation> adMediation;
  std::shared_ptr<AdNetwork> adNetwork;
  std::shared_ptr<VideoAdNetwork> videoAdNetwork;
  std::shared_ptr<AnalyticsService> analytics;
  std::shared_ptr<RemoteConfig> remoteConfig;
  std::shared_ptr<PushMessaging> pushMessaging;
  std::shared_ptr<AttributionService> attribution;
  std::shared_ptr<SocialNetwork> socialNetwork;

  // Main thread only. A kind left empty is a service the managers skip, with an error line.
  static const OutsideServices& Current();
  static void Install(OutsideServices services);
};

}  // namespace game
