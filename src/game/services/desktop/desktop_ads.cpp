/*
 * Plays the part of three ad services inside the game: answers to loads and start-up come later
 * through the shared delivery queue, and videos run in the game's own overlay. In the mediation
 * service a load ends in FinishLoad, which asks the script whether to remember the unit as ready
 * or report no fill, and a show uses that unit up, so each video needs a load before it. The video
 * network follows the same load-then-show path, but its loads do not fail and a show also needs a
 * finished Initialize. Queued callbacks keep plain pointers to the services and listeners, which
 * must outlive them.
 */
#include "game/services/desktop/desktop_ads.h"

#include <charconv>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "game/services/desktop/desktop_delivery.h"
#include "game/services/desktop/rewarded_video_overlay.h"

namespace game {

// Matching is exact and case-sensitive. "fail:3" gives Mode::Fail with 3 failures, and "fail:0" is
// accepted but lets the first load succeed, just like "ready".
std::optional<AdScript> AdScript::Parse(std::string_view text) {
  if (text == "ready") return AdScript{Mode::Ready, 0};
  if (text == "never") return AdScript{Mode::Never, 0};
  if (text == "close-early") return AdScript{Mode::CloseEarly, 0};
  constexpr std::string_view kFail = "fail:";
  if (!text.starts_with(kFail)) return std::nullopt;
  std::string_view count = text.substr(kFail.size());
  int failures = -1;
  auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), failures);
  // The number must fill the whole rest of the text: "fail:" and "fail:2x" give none, as do
  // "fail:-1" and a count too large for an int.
  if (error != std::errc() || end != count.data() + count.size() || failures < 0) return std::nullopt;
  return AdScript{Mode::Fail, failures};
}

void DesktopAdMediation::SetSdkInitializedListener(std::function<void()> listener) {
  m_initialized = std::move(listener);
}

void DesktopAdMediation::SetSdkKey(const std::string& key) {
  eng::Log::Info("ads: mediation key set (" + std::to_string(key.size()) + " characters)");
}

void DesktopAdMediation::InitializeSdk() {
  DesktopDeliveryQueue().Post([this] { if (m_initialized) m_initialized(); }, kStartDelay);
}

void DesktopAdMediation::SubscribeRewardedNotices(RewardedAdNotices notices) {
  m_notices = std::move(notices);
}

// A call made while a load is pending is dropped without any notice, even when it names another ad
// unit.
void DesktopAdMediation::LoadRewardedAd(const std::string& adUnitId) {
  if (m_loading) return;  // one request at a time, as a real service keeps it
  m_loading = true;
  DesktopDeliveryQueue().Post([this, adUnitId] { FinishLoad(adUnitId); }, kLoadDelay);
}

void DesktopAdMediation::FinishLoad(const std::string& adUnitId) {
  m_loading = false;
  // Counts finished loads across all ad units. With "fail:2", loads 1 and 2 fail because 1 <= 2
  // and 2 <= 2, and load 3 is the first to succeed.
  ++m_loads;
  const bool fails = m_script.mode == AdScript::Mode::Never ||
                     (m_script.mode == AdScript::Mode::Fail && m_loads <= m_script.failures);
  if (fails) {
    // A failed load also forgets a unit that an earlier load had made ready.
    m_readyUnit.clear();
    if (m_notices.loadFailed) m_notices.loadFailed(adUnitId, {"no fill (desktop script, load " + std::to_string(m_loads) + ")"});
    return;
  }
  m_readyUnit = adUnitId;
  if (m_notices.loaded) m_notices.loaded(adUnitId);
}

// Only the last loaded unit counts as ready. The empty id is ruled out first because an empty
// m_readyUnit means nothing is loaded, and the two would compare equal.
bool DesktopAdMediation::IsRewardedAdReady(const std::string& adUnitId) {
  return !adUnitId.empty() && m_readyUnit == adUnitId;
}

void DesktopAdMediation::ShowRewardedAd(const std::string& adUnitId) {
  if (!IsRewardedAdReady(adUnitId)) {
    if (m_notices.displayFailed) m_notices.displayFailed(adUnitId, {"no rewarded video loaded"});
    return;
  }
  // Cleared before the overlay is tried, so the loaded video is spent even if the overlay cannot
  // open.
  m_readyUnit.clear();
  RewardedVideoOverlay::Play play;
  play.title = "REWARDED VIDEO";
  if (m_script.mode == AdScript::Mode::CloseEarly) play.closeEarlyAfter = kCloseEarlyAfter;
  play.rewarded = [this, adUnitId] {
    if (m_notices.rewardReceived) m_notices.rewardReceived(adUnitId);
  };
  // The flag is ignored because the reward has its own notice through play.rewarded; hidden is
  // sent whether or not the viewer earned it.
  play.closed = [this, adUnitId](bool) {
    if (m_notices.hidden) m_notices.hidden(adUnitId);
  };
  if (!RewardedVideoOverlay::Open(std::move(play))) {
    if (m_notices.displayFailed) m_notices.displayFailed(adUnitId, {"the overlay cannot open"});
    return;
  }
  // These two notices are sent before ShowRewardedAd returns, unlike the load notices, which come
  // through the queue.
  if (m_notices.displayed) m_notices.displayed(adUnitId);
  if (m_notices.revenuePaid) m_notices.revenuePaid(adUnitId, {"Desktop", adUnitId, "REWARDED", 0.0125});
}

void DesktopAdMediation::ShowMediationDebugger() {
  eng::Log::Info("ads: the mediation debugger has no screen on the desktop");
}

void DesktopAdNetwork::SetPauseOnBackground(bool pause) {
  eng::Log::Info(std::string("ads: second network pauses on background: ") + (pause ? "on" : "off"));
}

void DesktopAdNetwork::SetRaiseAdEventsOnMainThread(bool onMainThread) {
  eng::Log::Info(std::string("ads: second network raises its events on the main thread: ") +
                 (onMainThread ? "on" : "off"));
}

void DesktopAdNetwork::SetRequestConfiguration(const AdRequestConfiguration& configuration) {
  eng::Log::Info("ads: second network request configuration with " +
                 std::to_string(configuration.testDeviceIds.size()) + " test devices");
}

void DesktopAdNetwork::Initialize(std::function<void(const AdNetworkInitStatus*)> completion) {
  DesktopDeliveryQueue().Post([completion = std::move(completion)] {
    // The status lives only for the length of the callback, so the completion must copy what it
    // wants to keep.
    AdNetworkInitStatus status{{{"DesktopAdapter", AdapterState::Ready}}};
    if (completion) completion(&status);
  });
}

void DesktopAdNetwork::OpenAdInspector(std::function<void(const std::optional<std::string>& error)> closed) {
  DesktopDeliveryQueue().Post([closed = std::move(closed)] {
    if (closed) closed(std::string("the desktop has no ad inspector"));
  });
}

void DesktopVideoAdNetwork::Initialize(const std::string& gameId, bool, VideoAdInitListener* listener) {
  eng::Log::Info("ads: video network starting for game " + gameId);
  // IsInitialized turns true only when this delivery runs, just before the listener hears of it; a
  // Show before then is refused as NOT_READY.
  DesktopDeliveryQueue().Post([this, listener] {
    m_initialized = true;
    if (listener) listener->OnInitializationComplete();
  }, kStartDelay);
}

// Overlapping loads are not held back: each reports success, but m_loaded keeps only the placement
// delivered last.
void DesktopVideoAdNetwork::Load(const std::string& placementId, VideoAdLoadListener* listener) {
  DesktopDeliveryQueue().Post([this, placementId, listener] {
    m_loaded = placementId;
    if (listener) listener->OnPlacementLoaded(placementId);
  }, kLoadDelay);
}

void DesktopVideoAdNetwork::Show(const std::string& placementId, VideoAdShowListener* listener) {
  if (!m_initialized || m_loaded != placementId || placementId.empty() || m_showing) {
    if (listener) listener->OnShowFailure(placementId, "NOT_READY", "the placement is not loaded");
    return;
  }
  m_loaded.clear();
  RewardedVideoOverlay::Play play;
  play.title = "VIDEO";
  // The overlay's flag decides between Completed and Skipped, so the game learns of a reward from
  // this one call.
  play.closed = [this, placementId, listener](bool rewarded) {
    m_showing = false;
    if (listener)
      listener->OnShowComplete(placementId, rewarded ? ShowCompletionState::Completed : ShowCompletionState::Skipped);
  };
  if (!RewardedVideoOverlay::Open(std::move(play))) {
    if (listener) listener->OnShowFailure(placementId, "INTERNAL_ERROR", "the overlay cannot open");
    return;
  }
  // Set only once the overlay is open, so a failed opening does not block later shows.
  m_showing = true;
  if (listener) listener->OnShowStart(placementId);
}

}  // namespace game
