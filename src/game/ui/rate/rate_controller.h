#pragma once
// Asks for a rating at three checkpoints early in the game (levels 7, 13 and 19, as the result
// popups see the current level), each at most once, and never again once the player has pressed
// the rate button. Keeps the two rating keys of the settings store.
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"

namespace game {

class RatePopup;

class RateController final : public eng::Component {
 public:
  static constexpr float kShowDelay = 0.1f;

  // Set when it wakes, null once it is gone.
  static inline eng::Handle<RateController> instance;

  eng::Handle<RatePopup> ratePopup;

  // "HasRateKey": the rate button was pressed. Stored as the integer 1 or 0; false when absent.
  static bool HasRate();
  static void SetHasRate(bool value);
  // "RateLevelKey": the level at which the prompt was last shown; 0 when absent.
  static int RateLevel();
  static void SetRateLevel(int value);

  // Called by the result popups a moment after they open.
  void CheckRateStatus();
  // Opens the popup kShowDelay later.
  void ShowRatePopup();

  void Awake() override;
  void OnDestroy() override;

  static void Describe(eng::Fields<RateController>& f);
};

}  // namespace game
