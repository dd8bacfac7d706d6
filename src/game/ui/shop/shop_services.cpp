/*
 * Passes the shop's requests on to the Bridge; while no Bridge instance exists both calls do
 * nothing, and onCompleted is dropped without running.
 */
#include "game/ui/shop/shop_services.h"

#include <utility>

#include "game/services/bridge.h"

namespace game {

void ShowRewardedVideo(std::function<void()> onCompleted) {
  if (Bridge* bridge = Bridge::Instance()) bridge->ShowRewardedAd(std::move(onCompleted));
}

void SendAnalyticsEvent(std::string_view eventName) {
  if (Bridge* bridge = Bridge::Instance()) bridge->SendEventToFirebase(std::string(eventName));
}

}  // namespace game
