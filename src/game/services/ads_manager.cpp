/*
 * Shows rewarded ads through a mediation service, falls back to a video network, and runs the
 * caller's callback when the reward is earned. Awake collects the services and settings, and Start
 * sets up each service that is present. Mediation and video notices are queued on
 * ExecuteOnMainThread and handled when Update drains it, so they share state with the game without
 * locks. ShowRewardedAd stores the callback in OnRewardEarned, and both networks end in
 * HandOverReward, which spends it once.
 */
#include "game/services/ads_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "game/foundation/task_util.h"
#include "game/services/ads_settings.h"
#include "game/services/sdk/outside_services.h"

namespace game {
namespace {

// A missing service is a build that was started without it; nothing of it can run.
template <class S>
std::shared_ptr<S> Take(const std::shared_ptr<S>& service, const char* what) {
  // The null is passed on after the warning, so the code that uses a service tests its pointer.
  if (!service) eng::Log::Warning(fmt::format("ads: no {} service is installed; it stays off", what));
  return service;
}

}  // namespace

float AdsManager::RetryDelay(int failures) {
  // The wait doubles with each failure in a row: 1 gives 2 s, 3 gives 8 s, and 6 or more give 64
  // s. The lower bound keeps the shift from being negative, which would be undefined.
  return static_cast<float>(1 << std::min(6, std::max(0, failures)));
}

void AdsManager::Awake() {
  SingletonServices::Awake();
  // The base Awake can leave this object destroyed, and then it must not take services or
  // settings.
  if (IsDestroyed()) return;
  const OutsideServices& services = OutsideServices::Current();
  m_mediation = Take(services.adMediation, "ad mediation");
  m_network = Take(services.adNetwork, "second ad network");
  m_videoNetwork = Take(services.videoAdNetwork, "video ad network");
  // Taken without a warning when absent; TrackRevenue then simply reports nothing.
  m_analytics = services.analytics;
  LoadMaxSettings();
  LoadAdmobSettings();
  LoadVideoNetworkAdsSettings();
}

void AdsManager::LoadMaxSettings() {
  maxSettings = &AdsSettings::MaxSettings::Settings();
  maxSdkKey = maxSettings->maxSdkKey;
  isShowMediationDebugger = maxSettings->showMediationDebugger;
  rewardedAdUnitId = maxSettings->androidRewardedAdUnitID;
}

void AdsManager::LoadAdmobSettings() {
  admobSettings = &AdsSettings::AdmobSettings::Settings();
  isShowAdmobDebug = admobSettings->isShowDebug;
  testDeviceId = admobSettings->testDeviceId;
}

void AdsManager::LoadVideoNetworkAdsSettings() {
  videoNetworkAdsSettings = &AdsSettings::VideoNetworkAdsSettings::Settings();
  videoNetworkGameId = videoNetworkAdsSettings->androidGameID;
  videoNetworkRewardedAdUnitId = videoNetworkAdsSettings->androidRewardedAdUnitID;
}

void AdsManager::Start() {
  // Each setup returns early by itself, so a missing service does not hold up the others.
  InitializeMax();
  InitializeAdmob();
  InitializeVideoNetwork();
}

// Queued work waits for this call, so a notice takes effect at the next Update rather than at the
// moment it arrives.
void AdsManager::Update() { ExecuteOnMainThread.Drain(); }

void AdsManager::OnDestroy() {
  // Nothing may reach this object once it is gone.
  if (m_mediation) {
    // Both listeners capture a plain this, so they are replaced with empty ones before the object
    // goes.
    m_mediation->SetSdkInitializedListener({});
    m_mediation->SubscribeRewardedNotices({});
  }
  SingletonServices::OnDestroy();
}

void AdsManager::InitializeMax() {
  if (isInitializedMax || !m_mediation) return;
  // Set before InitializeSdk, so even a completion raised during that call is heard.
  m_mediation->SetSdkInitializedListener([this] {
    ExecuteOnMainThread.Enqueue([this] {
      eng::Log::Info("ads: mediation started");
      InitializeRewardedAd();
      if (isShowMediationDebugger) ShowMaxDebug();
      // Becomes true only when the queued completion runs, not when the start is requested.
      isInitializedMax = true;
    });
  });
  m_mediation->SetSdkKey(maxSdkKey);
  m_mediation->InitializeSdk();
}

void AdsManager::InitializeRewardedAd() {
  if (rewardedAdUnitId.empty()) return;  // every show then goes to the video network
  RewardedAdNotices notices;
  notices.loaded = OnMain(&AdsManager::OnRewardedAdLoadedEvent);
  notices.loadFailed = OnMain(&AdsManager::OnRewardedAdLoadFailedEvent);
  // These two notices need no action, but get an empty function so that there is something to
  // call.
  notices.displayed = [](const std::string&) {};
  notices.clicked = [](const std::string&) {};
  notices.hidden = OnMain(&AdsManager::OnRewardedAdHiddenEvent);
  notices.displayFailed = OnMain(&AdsManager::OnRewardedAdFailedToDisplayEvent);
  notices.rewardReceived = OnMain(&AdsManager::OnRewardedAdReceivedRewardEvent);
  notices.revenuePaid = OnMain(&AdsManager::TrackRevenue);
  // Subscribed before the first load, so the result of that load reaches the handlers.
  m_mediation->SubscribeRewardedNotices(std::move(notices));
  LoadRewardedAd();
}

void AdsManager::LoadRewardedAd() {
  eng::Log::Info("Load Rewarded Ad");
  if (m_mediation) m_mediation->LoadRewardedAd(rewardedAdUnitId);
}

bool AdsManager::IsRewardedAdReady() {
  return m_mediation && !rewardedAdUnitId.empty() && m_mediation->IsRewardedAdReady(rewardedAdUnitId);
}

void AdsManager::ShowMaxDebug() {
  if (m_mediation) m_mediation->ShowMediationDebugger();
}

void AdsManager::OnRewardedAdLoadedEvent(const std::string&) {
  eng::Log::Info("OnRewardedAdLoaded");
  // A success ends the run of failures, so the next failure waits 2 s again.
  retryRewardedAttempt = 0;
}

void AdsManager::OnRewardedAdLoadFailedEvent(const std::string&, const AdErrorInfo& error) {
  eng::Log::Info("OnRewardedAdLoadFailed: " + error.text);
  // Counted before the delay is worked out, so the first failure already waits 2 s.
  ++retryRewardedAttempt;
  TaskUtil::DelayCall(*this, &AdsManager::LoadRewardedAd, RetryDelay(retryRewardedAttempt));
}

// A failed display asks for the next ad at once, without the growing delay used for failed loads.
void AdsManager::OnRewardedAdFailedToDisplayEvent(const std::string&, const AdErrorInfo&) { LoadRewardedAd(); }

// The next ad is requested as soon as this one closes, to have it ready for a later show.
void AdsManager::OnRewardedAdHiddenEvent(const std::string&) { LoadRewardedAd(); }

void AdsManager::OnRewardedAdReceivedRewardEvent(const std::string&) {
  eng::Log::Info("Rewarded ad received reward");
  HandOverReward();
}

void AdsManager::HandOverReward() {
  if (!OnRewardEarned) return;  // a second notice for the same show, or no show asked for
  std::function<void()> completed = std::move(OnRewardEarned);
  // Cleared before the call, so a callback that leads back here does not run twice. The explicit
  // null is needed because a moved-from std::function has no specified content.
  OnRewardEarned = nullptr;
  completed();
}

void AdsManager::TrackRevenue(const std::string&, const AdImpression& impression) {
  // Revenue is only reported, so without analytics there is nothing else to do.
  if (!m_analytics) return;
  m_analytics->LogEvent("ad_impression", {{"ad_platform", std::string("AppLovin")},
                                          {"ad_source", impression.networkName},
                                          {"ad_unit_name", impression.adUnitIdentifier},
                                          {"ad_format", impression.adFormat},
                                          {"value", impression.revenue},
                                          {"currency", std::string("USD")}});
}

void AdsManager::ShowRewardedAd(std::function<void()> OnCompleted) {
  // Queued so that the readiness check and the write to OnRewardEarned run in the same place as
  // the reward notices. The callback is moved through the lambda, which has to be mutable to give
  // it away.
  ExecuteOnMainThread.Enqueue([this, completed = std::move(OnCompleted)]() mutable {
    const bool ready = IsRewardedAdReady();
    // Stored before either network is asked to show, so a reward raised at once finds it. A newer
    // request replaces a callback that is still waiting.
    OnRewardEarned = std::move(completed);
    if (ready)
      m_mediation->ShowRewardedAd(rewardedAdUnitId);
    else
      VideoNetworkShowRewardedAd();
  });
}

void AdsManager::InitializeAdmob() {
  if (isInitializedAdmob || !m_network) return;
  eng::Log::Info("ads: second network starting");
  m_network->SetPauseOnBackground(true);
  m_network->SetRaiseAdEventsOnMainThread(true);
  std::vector<std::string> testDevices{"SIMULATOR"};
  // An empty id is left out of the list, which is passed on only when debugging is switched on.
  if (!testDeviceId.empty()) testDevices.push_back(testDeviceId);
  AdRequestConfiguration configuration;
  if (isShowAdmobDebug) configuration.testDeviceIds = testDevices;
  // Configured before Initialize, so the settings are in place when the network starts.
  m_network->SetRequestConfiguration(configuration);
  // Its events are raised on the main thread (asked for above), so the completion acts at once.
  m_network->Initialize([self = eng::Handle<AdsManager>(this)](const AdNetworkInitStatus* status) {
    AdsManager* ads = self.Get();
    // The completion may come after this object is gone; the handle then gives null and nothing is
    // touched.
    if (!ads) return;
    // A null status means failure, and isInitializedAdmob stays false.
    if (!status) {
      eng::Log::Error("ads: the second network failed to start");
      return;
    }
    for (const auto& [adapter, state] : status->adapterStatusMap)
      eng::Log::Info(fmt::format("Adapter {} is {}", adapter, state == AdapterState::Ready ? "Ready" : "NotReady"));
    eng::Log::Info("ads: second network started");
    ads->isInitializedAdmob = true;
    if (ads->isShowAdmobDebug) ads->ShowAdmobDebug();
  });
}

void AdsManager::ShowAdmobDebug() {
  if (!m_network) return;
  eng::Log::Info("Opening ad Inspector.");
  // An error without a value means that the inspector opened.
  m_network->OpenAdInspector([](const std::optional<std::string>& error) {
    eng::Log::Info(error ? "Ad Inspector failed to open with error: " + *error : "Ad Inspector opened successfully.");
  });
}

void AdsManager::InitializeVideoNetwork() {
  if (isInitializedVideoNetwork || !m_videoNetwork) return;
  // A network that is already running, or that is not supported here, is not started.
  if (m_videoNetwork->IsInitialized() || !m_videoNetwork->IsSupported()) return;
  // This object is passed as the listener, so the result arrives in OnInitializationComplete or
  // OnInitializationFailed.
  m_videoNetwork->Initialize(videoNetworkGameId, false, this);
}

void AdsManager::OnInitializationComplete() {
  ExecuteOnMainThread.Enqueue([this] {
    eng::Log::Info("ads: video network started");
    isInitializedVideoNetwork = true;
    // The first load waits for the start to complete, and later ones follow each finished show.
    VideoNetworkLoadAd();
  });
}

void AdsManager::OnInitializationFailed(const std::string& error, const std::string& message) {
  // The strings are captured by value, because the references may no longer be valid when the
  // queue is drained.
  ExecuteOnMainThread.Enqueue([error, message] {
    eng::Log::Error(fmt::format("ads: video network failed to start: {} - {}", error, message));
  });
}

void AdsManager::VideoNetworkLoadAd() {
  eng::Log::Info("ads: video network loading " + videoNetworkRewardedAdUnitId);
  // The pointer is used without a test, since both callers act on a notice from the network
  // itself.
  m_videoNetwork->Load(videoNetworkRewardedAdUnitId, this);
}

void AdsManager::OnPlacementLoaded(const std::string& placementId) {
  ExecuteOnMainThread.Enqueue([placementId] { eng::Log::Info("Ad Loaded: " + placementId); });
}

void AdsManager::OnPlacementFailedToLoad(const std::string& placementId, const std::string& error,
                                         const std::string& message) {
  ExecuteOnMainThread.Enqueue([=] {
    eng::Log::Info(fmt::format("Error loading Ad Unit {}: {} - {}", placementId, error, message));
  });
}

void AdsManager::VideoNetworkShowRewardedAd() {
  eng::Log::Info("ads: video network showing " + videoNetworkRewardedAdUnitId);
  if (m_videoNetwork) m_videoNetwork->Show(videoNetworkRewardedAdUnitId, this);
}

void AdsManager::OnShowFailure(const std::string& placementId, const std::string& error, const std::string& message) {
  ExecuteOnMainThread.Enqueue([=] {
    eng::Log::Info(fmt::format("Error showing Ad Unit {}: {} - {}", placementId, error, message));
  });
}

void AdsManager::OnShowStart(const std::string& placementId) {
  ExecuteOnMainThread.Enqueue([placementId] { eng::Log::Info("Start Show Ad Unit " + placementId); });
}

void AdsManager::OnShowClick(const std::string& placementId) {
  ExecuteOnMainThread.Enqueue([placementId] { eng::Log::Info("Click Ad Unit " + placementId); });
}

void AdsManager::OnShowComplete(const std::string& placementId, ShowCompletionState state) {
  ExecuteOnMainThread.Enqueue([this, placementId, state] {
    eng::Log::Info("Complete Show Ad Unit " + placementId);
    // Completions of other placements are logged but neither earn a reward nor start a load.
    if (placementId != videoNetworkRewardedAdUnitId) return;
    // Any other end state, such as a skipped video, gives no reward but still loads the next ad
    // below.
    if (state == ShowCompletionState::Completed) {
      eng::Log::Info("ads: video network rewarded video completed");
      HandOverReward();
    }
    VideoNetworkLoadAd();
  });
}

void AdsManager::Describe(eng::Fields<AdsManager>& f) {
  // The start flags and the retry count are exposed along with the two ad unit ids, although Awake
  // overwrites both ids from the settings.
  f.Field("isInitializedMax", &AdsManager::isInitializedMax)
      .Field("isInitializedAdmob", &AdsManager::isInitializedAdmob)
      .Field("isInitializedVideoNetwork", &AdsManager::isInitializedVideoNetwork)
      .Field("retryRewardedAttempt", &AdsManager::retryRewardedAttempt)
      .Field("rewardedAdUnitId", &AdsManager::rewardedAdUnitId)
      .Field("videoNetworkRewardedAdUnitId", &AdsManager::videoNetworkRewardedAdUnitId);
}

}  // namespace game
