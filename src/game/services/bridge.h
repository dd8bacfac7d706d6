#pragma once
// The one door from the game to the outside services: rewarded videos (through AdsManager),
// analytics and attribution events, and the game's web pages. Analytics events are held until
// the analytics platform is ready and then sent in the order raised.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "game/services/main_thread_queue.h"
#include "game/services/sdk/outside_services.h"

namespace game {

class Bridge final : public eng::Component {
 public:
  // Found in the scene or made on first use; null, with an error line, once a Bridge has been
  // destroyed. Main thread only.
  static Bridge* Instance();

  MainThreadQueue ExecuteOnMainThread;           // attribution sends
  MainThreadQueue LogEventFirebaseOnMainThread;  // analytics sends, held until analytics is ready

  // `OnCompleted` runs later, on the main thread, only if the player earns the reward.
  void ShowRewardedAd(std::function<void()> OnCompleted);
  bool IsRewardedAdReady();
  bool IsAdsReady();
  bool IsFirebaseReady();

  void SendEventToFirebase(const std::string& eventName);
  // "LevelLoaded_" and "Hint_" followed by the level in two digits ("07", "10", "123").
  void SendEventLoadLevel(int lv);
  void SendEventShowHint(int lv);
  void SendEventToAdjust(const std::string& eventToken);

  // The cross-promotion panel in `container`, scaled by `scale` on every axis, revealed after
  // `delayShow` seconds; HideCrossAds hides it wherever it is (`container` is not used).
  void ShowCrossAds(eng::ui::RectTransform& container, float scale, float delayShow);
  void HideCrossAds(eng::ui::RectTransform& container);

  void OpenRate();
  void PrivacyPolicy();
  void TermsOfService();

  // The two-digit level text.
  static std::string LevelText(int lv);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Forgets the instance and the quitting state; each test starts from a fresh scene.
  static void ResetForTests();

  static void Describe(eng::Fields<Bridge>&) {}

 private:
  static inline eng::Handle<Bridge> instance;
  static inline std::mutex lockObject;  // serialises the find-or-create step
  static inline bool applicationIsQuitting = false;

  OutsideServices m_services;
};

// Forgets the instances of Bridge and the service managers and their quitting state, so the next
// scene starts the services anew: each play of the level checker, each test.
void ResetServiceInstances();

}  // namespace game
