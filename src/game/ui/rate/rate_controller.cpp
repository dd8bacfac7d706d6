/*
 * Decides when to ask for a rating and remembers the outcome in two stored keys. A check compares
 * the current level with a fixed set of checkpoints and with those keys, then opens the popup
 * after a short delay. The keys outlive the component, while the instance handle follows its
 * waking and destruction.
 */
#include "game/ui/rate/rate_controller.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/store/key_value_store.h"
#include "game/core/game_controller/game_controller.h"
#include "game/foundation/task_util.h"
#include "game/settings/player_prefs_x.h"
#include "game/ui/rate/rate_popup.h"

namespace game {
namespace {

constexpr std::string_view kHasRateKey = "HasRateKey";
constexpr std::string_view kRateLevelKey = "RateLevelKey";
constexpr std::array kCheckpoints = {7, 13, 19};

}  // namespace

bool RateController::HasRate() {
  // HasRate reads an integer and accepts exactly 1, so SetBool has to keep storing true as 1.
  return eng::KeyValueStore::GetInt(kHasRateKey, 0) == 1;
}

void RateController::SetHasRate(bool value) {
  PlayerPrefsX::SetBool(kHasRateKey, value);
}

int RateController::RateLevel() {
  return eng::KeyValueStore::GetInt(kRateLevelKey, 0);
}

void RateController::SetRateLevel(int value) {
  eng::KeyValueStore::SetInt(kRateLevelKey, value);
}

void RateController::CheckRateStatus() {
  GameController* gc = GameController::instance.Get();
  if (!gc) return;
  const int level = gc->currentLevelID;
  // With 7 stored, level 13 prompts; with 13 stored, replaying 13 or 7 does not, and 19 still can.
  if (std::ranges::find(kCheckpoints, level) == kCheckpoints.end() || RateLevel() >= level || HasRate())
    return;
  ShowRatePopup();
  // Stored as soon as the popup is scheduled, whatever the player answers, so this checkpoint is
  // used up.
  SetRateLevel(level);
}

void RateController::ShowRatePopup() {
  TaskUtil::Delay(
      *this,
      [popup = ratePopup] {
        if (RatePopup* p = popup.Get()) p->OnOpen();
      },
      kShowDelay);
}

void RateController::Awake() {
  instance = this;
}

void RateController::OnDestroy() {
  // Clears the handle only if it still points here; a controller that woke later keeps its place.
  if (instance == eng::Handle<RateController>(this)) instance = nullptr;
}

void RateController::Describe(eng::Fields<RateController>& f) {
  f.Field("ratePopup", &RateController::ratePopup)
      .Method("CheckRateStatus", &RateController::CheckRateStatus)
      .Method("ShowRatePopup", &RateController::ShowRatePopup);
}

}  // namespace game
