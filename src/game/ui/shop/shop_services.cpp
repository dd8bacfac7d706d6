#include "game/ui/shop/shop_services.h"

#include <utility>

#include "engine/core/log.h"
#include "game/services/bridge.h"

namespace game {

void ShowRewardedVideo(std::function<void()> onCompleted) {
  if (Bridge* bridge = Bridge::instance.Get()) bridge->ShowRewardedAd(std::move(onCompleted));
}

void SendAnalyticsEvent(std::string_view eventName) {
  eng::Log::Info(std::string(eventName));
}

}  // namespace game
