#pragma once
// Starts the outside services other than ads: the social network, then analytics with its remote
// configuration and push messaging, and hands the push token to attribution. Bridge sends its
// held analytics events once isFirebaseInitialized is set.
//
// Push notices may come on any thread: their handlers only queue work on ExecuteOnMainThread.
// Every other service answers on the main thread.
#include <memory>
#include <string>

#include "engine/core/fields.h"
#include "game/foundation/singleton_services.h"
#include "game/services/build_settings.h"
#include "game/services/main_thread_queue.h"
#include "game/services/sdk/outside_services.h"

namespace game {

class ServicesManager final : public SingletonServices<ServicesManager> {
 public:
  static constexpr std::string_view kAdInhouseKey = "ad_inhouse";

  DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;
  bool isFirebaseInitialized = false;
  MainThreadQueue ExecuteOnMainThread;
  std::string topic{BuildSettings::kPackageIdentifier};

  bool IsFirebaseInitialized() const { return isFirebaseInitialized; }

  // The text of an outcome, as the log writes it; false unless it completed.
  static bool LogTaskCompletion(const TaskOutcome& task, const std::string& operation);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  static void Describe(eng::Fields<ServicesManager>& f);

 private:
  void FacebookInitCallback();
  void OnHideGame(bool isGameShown);
  void InitializeFirebase();
  void InitializeFirebaseRemoteConfig();
  void FetchDataAsync();
  void FetchComplete(const TaskOutcome& fetchTask);
  void ApplyRemoteConfig(ConfigInfo info);
  // A non-empty "ad_inhouse" switches the cross promotion on.
  void StartCrossAds(const std::string& adInhouse);
  void InitializeFirebaseMessanging();
  void OnMessageReceived(const PushMessage& message);
  void OnTokenReceived(const std::string& token);

  OutsideServices m_services;
};

}  // namespace game
