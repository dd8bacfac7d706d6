#include "game/services/bridge.h"

#include <fmt/format.h>

#include <string_view>

#include "engine/core/log.h"

namespace game {
namespace {

// Build settings of the desktop game.
constexpr std::string_view kStorePage = "https://grapple.example/store";
constexpr std::string_view kPrivacyPolicyPage = "https://grapple.example/privacy";

// No platform call opens a page yet: the request is logged.
void OpenPage(std::string_view url) {
  eng::Log::Info(fmt::format("bridge: open {}", url));
}

}  // namespace

void Bridge::SendEventLoadLevel(int level) {
  eng::Log::Info(fmt::format("analytics: LevelLoaded_{:02d}", level));
}

void Bridge::ShowRewardedAd(std::function<void()>) {
  eng::Log::Info("Show Rewarded Ad");
}

void Bridge::OpenRate() {
  OpenPage(kStorePage);
}

void Bridge::PrivacyPolicy() {
  OpenPage(kPrivacyPolicyPage);
}

void Bridge::Awake() {
  instance = this;
}

void Bridge::OnDestroy() {
  if (instance == eng::Handle<Bridge>(this)) instance = nullptr;
}

}  // namespace game
