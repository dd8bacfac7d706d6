/*
 * Forwards game requests to the ad, analytics, attribution and cross-promotion services from one
 * component that survives scene changes. Ad and cross-promotion calls go straight to their
 * managers, while events are queued and sent from Update. Instance() finds or creates the
 * component and Awake registers it and picks up the outside services. Once the registered
 * component is destroyed, Instance() returns null until ResetForTests clears the quitting state.
 */
#include "game/services/bridge.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/net/web.h"
#include "engine/ui/image.h"
#include "game/services/ads_manager.h"
#include "game/services/build_settings.h"
#include "game/services/cross_ads/cross_ads_manager.h"
#include "game/services/services_manager.h"

namespace game {

Bridge* Bridge::Instance() {
  if (applicationIsQuitting) {
    eng::Log::Error("[Singleton] Instance 'Bridge' already destroyed on application quit. Won't create again - returning null.");
    return nullptr;
  }
  if (!instance) {
    std::lock_guard lock(lockObject);
    if (!instance) {
      eng::Scene* scene = eng::Scene::Current();
      // Having no scene yet is not treated as quitting: nothing is stored, so a later call can
      // still succeed.
      if (!scene) return nullptr;
      Bridge* found = scene->FindObjectOfType<Bridge>();
      // lockObject is held here and is not recursive, so code that runs while the component is
      // being added must not call Instance() before `instance` is set.
      if (!found) found = &scene->CreateGameObject("Bridge").AddComponent<Bridge>();
      instance = found;
      eng::DontDestroyOnLoad(found->gameObject());
    }
  }
  return instance.Get();
}

void Bridge::Awake() {
  Bridge* registered = instance.Get();
  // The first Bridge to register wins. A second one removes its whole game object and returns
  // before it touches `instance` or takes the services.
  if (registered && registered != this) {
    eng::Destroy(gameObject());
    return;
  }
  instance = this;
  eng::DontDestroyOnLoad(gameObject());
  m_services = OutsideServices::Current();
}

void Bridge::OnDestroy() {
  if (instance != eng::Handle<Bridge>(this)) return;  // a duplicate leaves the registered one alone
  instance = nullptr;
  applicationIsQuitting = true;
}

void Bridge::ResetForTests() {
  instance = nullptr;
  applicationIsQuitting = false;
}

void ResetServiceInstances() {
  Bridge::ResetForTests();
  AdsManager::ResetForTests();
  ServicesManager::ResetForTests();
  CrossAdsManager::ResetForTests();
}

void Bridge::Update() {
  // Attribution sends are drained unconditionally, so they do not wait for analytics to become
  // ready.
  ExecuteOnMainThread.Drain();
  LogEventFirebaseOnMainThread.DrainWhile([this] { return IsFirebaseReady(); });
}

void Bridge::ShowRewardedAd(std::function<void()> OnCompleted) {
  eng::Log::Info("Show Rewarded Ad");
  // Without a manager the completion is dropped and never runs, the same result for the caller as
  // a reward that was not earned.
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowRewardedAd(std::move(OnCompleted));
}

bool Bridge::IsRewardedAdReady() {
  AdsManager* ads = AdsManager::Instance();
  return ads && ads->IsRewardedAdReady();
}

bool Bridge::IsAdsReady() {
  AdsManager* ads = AdsManager::Instance();
  return ads && ads->isInitializedMax;
}

bool Bridge::IsFirebaseReady() {
  ServicesManager* services = ServicesManager::Instance();
  return services && services->IsFirebaseInitialized();
}

void Bridge::SendEventToFirebase(const std::string& eventName) {
  // The service is captured when the event is raised, not when it is sent, so Awake must have
  // filled m_services by then. The name is copied because the action may run many frames later.
  LogEventFirebaseOnMainThread.Enqueue([analytics = m_services.analytics, eventName] {
    if (analytics) analytics->LogEvent(eventName);
    eng::Log::Info(eventName);
  });
}

// Expects a level of zero or more: 7 gives "07" and 123 stays "123", but -1 would give "0-1".
std::string Bridge::LevelText(int lv) { return lv < 10 ? "0" + std::to_string(lv) : std::to_string(lv); }

void Bridge::SendEventLoadLevel(int lv) {
  eng::Log::Info("Load Level " + LevelText(lv));
  SendEventToFirebase("LevelLoaded_" + LevelText(lv));
}

void Bridge::SendEventShowHint(int lv) {
  eng::Log::Info("Hint Level " + LevelText(lv));
  SendEventToFirebase("Hint_" + LevelText(lv));
}

void Bridge::SendEventToAdjust(const std::string& eventToken) {
  ExecuteOnMainThread.Enqueue([attribution = m_services.attribution, eventToken] {
    if (attribution) attribution->TrackEvent(eventToken);
  });
}

void Bridge::ShowCrossAds(eng::ui::RectTransform& container, float scale, float delayShow) {
  container.transform().SetLocalScale({scale, scale, scale});
  // A placeholder picture an author may have left on the area would sit behind the video.
  if (auto* image = container.GetComponent<eng::ui::Image>()) eng::Destroy(*image);
  if (CrossAdsManager* crossAds = CrossAdsManager::Instance()) crossAds->ShowCrossAds(container, delayShow);
}

void Bridge::HideCrossAds(eng::ui::RectTransform&) {
  if (CrossAdsManager* crossAds = CrossAdsManager::Instance()) crossAds->HideCrossAds();
}

void Bridge::OpenRate() { eng::net::OpenURL(BuildSettings::kStorePage); }

void Bridge::PrivacyPolicy() { eng::net::OpenURL(BuildSettings::kPrivacyPolicyPage); }

void Bridge::TermsOfService() { eng::net::OpenURL(BuildSettings::kTermsOfServicePage); }

}  // namespace game
