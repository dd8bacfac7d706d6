#pragma once
// Every rewarded video of the game: starts the three ad services, keeps one rewarded video
// loaded with the mediation service (retrying failed loads after 2, 4, 8 ... 64 s), shows it on
// request or falls back to the video network, and hands the reward to the requester on the main
// thread, at most once per show. Game code reaches it through Bridge::ShowRewardedAd.
//
// Ad notices may be delivered on any thread: every handler only queues its work on
// ExecuteOnMainThread, which Update drains, so all state here is touched on the main thread.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/fields.h"
#include "game/foundation/singleton_services.h"
#include "game/services/main_thread_queue.h"
#include "game/services/sdk/ad_mediation.h"
#include "game/services/sdk/ad_network.h"
#include "game/services/sdk/analytics_service.h"
#include "game/services/sdk/video_ad_network.h"

namespace game {

namespace AdsSettings {
class MaxSettings;
class AdmobSettings;
class VideoNetworkAdsSettings;
}  // namespace AdsSettings

class AdsManager final : public SingletonServices<AdsManager>,
                         private VideoAdInitListener,
                         private VideoAdLoadListener,
                         private VideoAdShowListener {
 public:
  bool isInitializedMax = false;
  bool isInitializedAdmob = false;
  bool isInitializedVideoNetwork = false;
  int retryRewardedAttempt = 0;
  std::string maxSdkKey;
  bool isShowMediationDebugger = false;
  const AdsSettings::MaxSettings* maxSettings = nullptr;
  const AdsSettings::AdmobSettings* admobSettings = nullptr;
  const AdsSettings::VideoNetworkAdsSettings* videoNetworkAdsSettings = nullptr;
  std::string rewardedAdUnitId;
  bool isShowAdmobDebug = false;
  std::string testDeviceId;
  std::string videoNetworkGameId;
  std::string videoNetworkRewardedAdUnitId;
  std::function<void()> OnRewardEarned;  // the latest show's completion; cleared by a hand-over
  MainThreadQueue ExecuteOnMainThread;

  // Queues the show; `OnCompleted` runs on the main thread when, and only when, a reward is
  // earned. A later show replaces a completion still waiting.
  void ShowRewardedAd(std::function<void()> OnCompleted);
  bool IsRewardedAdReady();
  void LoadRewardedAd();
  void ShowMaxDebug();
  void ShowAdmobDebug();
  // Seconds before the next load after `failures` failed loads in a row: 2^min(6, failures).
  static float RetryDelay(int failures);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  static void Describe(eng::Fields<AdsManager>& f);

 private:
  void LoadMaxSettings();
  void LoadAdmobSettings();
  void LoadVideoNetworkAdsSettings();
  void InitializeMax();
  void InitializeRewardedAd();
  void InitializeAdmob();
  void InitializeVideoNetwork();
  void VideoNetworkLoadAd();
  void VideoNetworkShowRewardedAd();

  void OnRewardedAdLoadedEvent(const std::string& adUnitId);
  void OnRewardedAdLoadFailedEvent(const std::string& adUnitId, const AdErrorInfo& error);
  void OnRewardedAdHiddenEvent(const std::string& adUnitId);
  void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, const AdErrorInfo& error);
  void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId);
  void TrackRevenue(const std::string& adUnitId, const AdImpression& impression);
  void HandOverReward();

  // Queues `step` on ExecuteOnMainThread: the shape of every notice handler.
  template <class F>
  auto OnMain(F step) {
    return [this, step](const auto&... args) { ExecuteOnMainThread.Enqueue([this, step, args...] { (this->*step)(args...); }); };
  }

  void OnInitializationComplete() override;
  void OnInitializationFailed(const std::string& error, const std::string& message) override;
  void OnPlacementLoaded(const std::string& placementId) override;
  void OnPlacementFailedToLoad(const std::string& placementId, const std::string& error,
                               const std::string& message) override;
  void OnShowFailure(const std::string& placementId, const std::string& error, const std::string& message) override;
  void OnShowStart(const std::string& placementId) override;
  void OnShowClick(const std::string& placementId) override;
  void OnShowComplete(const std::string& placementId, ShowCompletionState state) override;

  std::shared_ptr<AdMediation> m_mediation;
  std::shared_ptr<AdNetwork> m_network;
  std::shared_ptr<VideoAdNetwork> m_videoNetwork;
  std::shared_ptr<AnalyticsService> m_analytics;  // for "ad_impression", sent without Bridge
};

}  // namespace game
