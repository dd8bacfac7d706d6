/*
 * Starts the outside services and reacts to their answers. Awake copies the installed set and
 * starts the social network; Start checks the analytics dependencies, and only when they are
 * available does it go on to remote configuration and messaging. Remote configuration runs as a
 * chain: defaults, fetch, then applying the values. Fetched values, push messages and tokens pass
 * through ExecuteOnMainThread, which Update drains each frame.
 */
#include "game/services/services_manager.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <ctime>
#include <map>

#include "engine/core/log.h"
#include "game/services/cross_ads/cross_ads_manager.h"

namespace game {
namespace {

// Cuts off fractions of a second: 90.9 gives "1970-01-01 00:01:30 UTC".
std::string FetchTimeText(double epochSeconds) {
  return fmt::format("{:%Y-%m-%d %H:%M:%S} UTC", fmt::gmtime(static_cast<std::time_t>(epochSeconds)));
}

}  // namespace

void ServicesManager::Awake() {
  SingletonServices::Awake();
  // The base Awake can leave this object destroyed; such an instance must not start any service.
  if (IsDestroyed()) return;
  // The copy shares ownership, so the services stay alive, and a later Install does not change
  // what this manager uses.
  m_services = OutsideServices::Current();
  SocialNetwork* social = m_services.socialNetwork.get();
  if (!social) {
    eng::Log::Warning("services: no social network service is installed; it stays off");
    return;
  }
  // Init is skipped when the network is already running; only the activation is reported again.
  if (social->IsInitialized()) {
    social->ActivateApp();
    return;
  }
  // The callbacks may come after this manager is gone, so they hold a handle and do nothing once
  // it no longer resolves.
  eng::Handle<ServicesManager> self(this);
  social->Init([self] { if (ServicesManager* s = self.Get()) s->FacebookInitCallback(); },
               [self](bool shown) { if (ServicesManager* s = self.Get()) s->OnHideGame(shown); });
}

void ServicesManager::FacebookInitCallback() {
  // The init callback does not tell success from failure, so the state is asked for here.
  if (m_services.socialNetwork->IsInitialized())
    m_services.socialNetwork->ActivateApp();
  else
    eng::Log::Info("services: the social network failed to start");
}

void ServicesManager::OnHideGame(bool) { eng::Log::Info("services: OnHideGame"); }

void ServicesManager::Start() {
  // Analytics gates the rest: without it, remote configuration and messaging are not started even
  // if they are installed.
  if (!m_services.analytics) {
    eng::Log::Warning("services: no analytics service is installed; analytics, remote configuration and messaging stay off");
    return;
  }
  eng::Handle<ServicesManager> self(this);
  m_services.analytics->CheckAndFixDependenciesAsync([self](DependencyStatus status) {
    ServicesManager* s = self.Get();
    if (!s) return;
    // Stored before the branch, so the status is kept for a failed check too.
    s->dependencyStatus = status;
    if (status == DependencyStatus::Available)
      s->InitializeFirebase();
    else
      eng::Log::Error(fmt::format("services: analytics dependencies unavailable (status {})", static_cast<int>(status)));
  });
}

void ServicesManager::Update() { ExecuteOnMainThread.Drain(); }

void ServicesManager::OnDestroy() {
  // The two listeners capture a bare this, so they have to be removed before the manager goes
  // away.
  if (m_services.pushMessaging) {
    m_services.pushMessaging->SetMessageReceived({});
    m_services.pushMessaging->SetTokenReceived({});
  }
  SingletonServices::OnDestroy();
}

void ServicesManager::InitializeFirebase() {
  eng::Log::Info("services: the analytics platform is ready");
  isFirebaseInitialized = true;
  m_services.analytics->SetAnalyticsCollectionEnabled(true);
  InitializeFirebaseRemoteConfig();
  InitializeFirebaseMessanging();
}

void ServicesManager::InitializeFirebaseRemoteConfig() {
  if (!m_services.remoteConfig) {
    eng::Log::Warning("services: no remote configuration service is installed; it stays off");
    return;
  }
  const std::map<std::string, std::string> defaults{{std::string(kAdInhouseKey), ""}};
  eng::Handle<ServicesManager> self(this);
  // The fetch starts from the continuation, so the defaults are in place before any fetched value
  // arrives.
  m_services.remoteConfig->SetDefaultsAsync(defaults, [self] {
    ServicesManager* s = self.Get();
    if (!s) return;
    eng::Log::Info("RemoteConfig configured and ready!");
    s->FetchDataAsync();
  });
}

void ServicesManager::FetchDataAsync() {
  eng::Log::Info("Fetching data...");
  eng::Handle<ServicesManager> self(this);
  // Zero expiry, so every start asks the source afresh and does not settle for cached values.
  m_services.remoteConfig->FetchAsync(0, [self](const TaskOutcome& task) {
    if (ServicesManager* s = self.Get()) s->FetchComplete(task);
  });
}

void ServicesManager::FetchComplete(const TaskOutcome& fetchTask) {
  // The task status is only logged; what happens next depends on the fetch status that Info
  // reports below.
  switch (fetchTask.status) {
    case TaskStatus::Canceled: eng::Log::Info("Fetch canceled."); break;
    case TaskStatus::Faulted: eng::Log::Info("Fetch encountered an error."); break;
    case TaskStatus::Completed: eng::Log::Info("Fetch completed successfully!"); break;
  }
  const ConfigInfo info = m_services.remoteConfig->Info();
  switch (info.lastFetchStatus) {
    case LastFetchStatus::Success:
      // The info is captured by value, so the queued action keeps the details of this fetch even
      // if another changes them later.
      ExecuteOnMainThread.Enqueue([this, info] { ApplyRemoteConfig(info); });
      break;
    case LastFetchStatus::Pending: eng::Log::Info("Latest Fetch call still pending."); break;
    case LastFetchStatus::Failure:
      // Only these two reasons are logged; an Invalid reason passes silently.
      if (info.lastFetchFailureReason == FetchFailureReason::Throttled)
        eng::Log::Info("Fetch throttled until " + FetchTimeText(info.throttledEndTime));
      else if (info.lastFetchFailureReason == FetchFailureReason::Error)
        eng::Log::Info("Fetch failed for unknown reason");
      break;
  }
}

void ServicesManager::ApplyRemoteConfig(ConfigInfo info) {
  // Captures just the time and not the manager, so the continuation is harmless if the manager has
  // gone by then.
  m_services.remoteConfig->ActivateAsync([fetchTime = info.fetchTime] {
    eng::Log::Info(fmt::format("Remote data loaded and ready (last fetch time {}).", FetchTimeText(fetchTime)));
  });
  // Without waiting for the activation, as the keys of the fetch are already known.
  for (const std::string& key : m_services.remoteConfig->Keys()) {
    const std::string value = m_services.remoteConfig->StringValue(key);
    eng::Log::Info("key: " + key + " - " + value);
    // Every key is logged, but only this one acts, and an empty value starts nothing.
    if (key == kAdInhouseKey && !value.empty()) StartCrossAds(value);
  }
}

void ServicesManager::StartCrossAds(const std::string& adInhouse) {
  // Without a CrossAdsManager in place the value is dropped; nothing here tries again later.
  if (CrossAdsManager* crossAds = CrossAdsManager::Instance()) crossAds->InitCrossAds(adInhouse);
}

void ServicesManager::InitializeFirebaseMessanging() {
  PushMessaging* push = m_services.pushMessaging.get();
  if (!push) {
    eng::Log::Warning("services: no push messaging service is installed; it stays off");
    return;
  }
  // Notices may arrive on any thread, so the listener only copies the message into the queue; the
  // handling, with its use of the manager, waits for Update.
  push->SetMessageReceived([this](const PushMessage& message) {
    ExecuteOnMainThread.Enqueue([this, message] { OnMessageReceived(message); });
  });
  push->SetTokenReceived([this](const std::string& token) {
    ExecuteOnMainThread.Enqueue([this, token] { OnTokenReceived(token); });
  });
  // The continuation captures nothing and calls a static method, so it does not need the manager
  // to be alive.
  push->SubscribeAsync(topic, [](const TaskOutcome& task) { LogTaskCompletion(task, "SubscribeAsync"); });
  eng::Log::Info("services: messaging started");
  push->SetTokenRegistrationOnInitEnabled(false);
  push->RequestPermissionAsync([](const TaskOutcome& task) { LogTaskCompletion(task, "RequestPermissionAsync"); });
}

// Logs how a task ended and returns true only for Completed. A faulted task gets a line for each
// inner error: code 3 with text "no network" gives "Error.3: no network", and without a code the
// text stands alone.
bool ServicesManager::LogTaskCompletion(const TaskOutcome& task, const std::string& operation) {
  switch (task.status) {
    case TaskStatus::Canceled:
      eng::Log::Info(operation + " canceled.");
      return false;
    case TaskStatus::Faulted:
      eng::Log::Info(operation + " encounted an error.");
      for (const TaskError& error : task.errors) {
        const std::string code = error.messagingErrorCode ? fmt::format("Error.{}: ", *error.messagingErrorCode) : "";
        eng::Log::Info(code + error.text);
      }
      return false;
    case TaskStatus::Completed:
      eng::Log::Info(operation + " completed");
      return true;
  }
  // Reached only if the status holds a value outside the enum.
  return false;
}

void ServicesManager::OnMessageReceived(const PushMessage& message) {
  eng::Log::Info("Received a new message");
  // A message may carry data alone, so the notification is optional and empty parts are left out
  // of the log.
  if (message.notification) {
    eng::Log::Info("title: " + message.notification->title);
    eng::Log::Info("body: " + message.notification->body);
    if (message.notification->androidChannelId)
      eng::Log::Info("android channel_id: " + *message.notification->androidChannelId);
  }
  if (!message.from.empty()) eng::Log::Info("from: " + message.from);
  if (!message.link.empty()) eng::Log::Info("link: " + message.link);
  if (!message.data.empty()) {
    eng::Log::Info("data:");
    for (const auto& [key, value] : message.data) eng::Log::Info(" " + key + ": " + value);
  }
}

// Queued already: the token reaches attribution on the main thread.
void ServicesManager::OnTokenReceived(const std::string& token) {
  // The token itself is not written to the log.
  eng::Log::Info("Received Registration Token: ");
  if (m_services.attribution) m_services.attribution->SetDeviceToken(token);
}

void ServicesManager::Describe(eng::Fields<ServicesManager>& f) {
  f.Field("isFirebaseInitialized", &ServicesManager::isFirebaseInitialized).Field("topic", &ServicesManager::topic);
}

}  // namespace game
