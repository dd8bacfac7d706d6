#pragma once
// The shop's two doors to the outside services: rewarded videos and analytics events.
#include <functional>
#include <string_view>

namespace game {

// `onCompleted` runs later, on the main thread, only if the player earns the reward.
void ShowRewardedVideo(std::function<void()> onCompleted);
void SendAnalyticsEvent(std::string_view eventName);

}  // namespace game
