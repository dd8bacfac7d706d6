/*
 * Runs the in-game bar: it captions the level and handles the ways out of play. Skipping goes
 * through a rewarded ad to the controller's win. Leaving for the list ends play at the click, then
 * swaps the screens in a callback handed to the fade. Closing the bar ends play too, so the
 * level-list path calls LeavePlay twice.
 */
#include "game/ui/game_play.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/core/game_controller/game_controller.h"
#include "game/core/level/level.h"
#include "game/services/bridge.h"
#include "game/sound/sound_manager.h"
#include "game/ui/level_select/list_level.h"
#include "game/ui/shop/shop_popup.h"
#include "game/ui/shop/unlock_random_item.h"
#include "game/ui/ui_controller.h"

namespace game {
namespace {

bool InPlay() {
  GameController* gc = GameController::instance.Get();
  return gc && gc->currentState == State::Play;
}

}  // namespace

void GamePlay::SetLevelName(std::string_view text) {
  // Kept even without a linked caption, so LevelName still answers.
  m_levelName = text;
  if (eng::ui::Text* caption = levelName.Get()) caption->text = m_levelName;
}

void GamePlay::OnOpen() {
  BaseScreen::OnOpen();
  if (UnlockRandomItem* offer = _unlockRandomItem.Get()) offer->TryGetRandomItem();
}

void GamePlay::OnClose() {
  BaseScreen::OnClose();
  if (GameController* gc = GameController::instance.Get()) gc->LeavePlay();
}

void GamePlay::OnClickSkipLevel() {
  // Refused outside the Play state, so no ad is asked for once play has ended.
  if (!InPlay()) return;
  if (Bridge* bridge = Bridge::Instance())
    bridge->ShowRewardedAd(Callback<>::Bind(this, &GamePlay::SkipRewarded));
}

void GamePlay::SkipRewarded() {
  // A skipped level is won: the same popup, progress and rewards as one played to the end.
  if (GameController* gc = GameController::instance.Get()) gc->DoWin();
}

void GamePlay::OnClickSelectLevel() {
  if (!InPlay()) return;
  // At once, so a second press or an aim cannot start during the fade.
  GameController::instance->LeavePlay();
  if (UIController* ui = UIController::instance.Get())
    ui->StartFadeScreen(Callback<>::Bind(this, &GamePlay::SelectLevelCovered));
}

void GamePlay::SelectLevelCovered() {
  UIController* ui = UIController::instance.Get();
  if (eng::GameObject* bar = ui ? ui->bottomBtn.Get() : nullptr) bar->SetActive(true);
  if (GameController* gc = GameController::instance.Get()) {
    // The hint goes first, while the level it is called on still exists.
    if (Level* level = gc->currentLevel.Get()) level->HideHint();
    gc->DestroyLevel();
  }
  if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayBackgroundSound(sound->listMusicSelectLevel);
  OnClose();
  if (ListLevel* list = ui ? ui->listLevel.Get() : nullptr) list->OnOpen(false, false);
}

void GamePlay::OnClickBtnShop() {
  GameController* gc = GameController::instance.Get();
  Level* level = gc ? gc->currentLevel.Get() : nullptr;
  // A finished level blocks the shop, but having no level at all does not.
  if (level && level->IsFinished()) return;
  UIController* ui = UIController::instance.Get();
  if (ShopPopup* shop = ui ? ui->shopPopup.Get() : nullptr) shop->OnOpen();
}

// SkipRewarded and SelectLevelCovered are left out: they run only as callbacks of the ad and the
// fade.
void GamePlay::Describe(eng::Fields<GamePlay>& f) {
  f.Field("levelName", &GamePlay::levelName)
      .Field("_unlockRandomItem", &GamePlay::_unlockRandomItem)
      .Method("OnOpen", &GamePlay::OnOpen)
      .Method("OnClose", &GamePlay::OnClose)
      .Method("OnClickSkipLevel", &GamePlay::OnClickSkipLevel)
      .Method("OnClickSelectLevel", &GamePlay::OnClickSelectLevel)
      .Method("OnClickBtnShop", &GamePlay::OnClickBtnShop);
}

}  // namespace game
