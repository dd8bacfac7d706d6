#pragma once
// The facade over the outside services (analytics, rewarded ads, ...).
#include <functional>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"

namespace game {

class Bridge final : public eng::Component {
 public:
  // Set when it wakes, null once it is gone.
  static inline eng::Handle<Bridge> instance;

  // The analytics event "LevelLoaded_" and the level number in two digits ("LevelLoaded_07").
  void SendEventLoadLevel(int level);

  // Shows a rewarded video; `onCompleted` runs later, on the main thread, only if the reward is
  // earned. Until an ad provider is plugged in no video shows and no reward comes.
  void ShowRewardedAd(std::function<void()> onCompleted);
  // Open the game's page in the app store and the privacy policy page.
  void OpenRate();
  void PrivacyPolicy();

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
