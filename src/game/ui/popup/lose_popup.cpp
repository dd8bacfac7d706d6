/*
 * Runs the screen shown after a lost level, from its staged opening to the choice of what comes
 * next. Opening starts the fade, the title line, the shrinking level and several delayed steps;
 * closing puts the alpha and the button scales back to zero so that the next opening can animate
 * again. Replay, home and level list go through Leave, which gives the UI controller a member
 * function to run once the screen is covered. Skipping takes a longer path: a rewarded video, then
 * a callback that records the skip, then the same fade.
 */
#include "game/ui/popup/lose_popup.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/core/game_controller/game_controller.h"
#include "game/foundation/callback.h"
#include "game/foundation/task_util.h"
#include "game/services/bridge.h"
#include "game/settings/section_settings.h"
#include "game/sound/sound_manager.h"
#include "game/ui/cross_ads_event.h"
#include "game/ui/game_play.h"
#include "game/ui/home.h"
#include "game/ui/level_select/list_level.h"
#include "game/ui/popup/popup_steps.h"
#include "game/ui/ui_controller.h"

namespace game {
namespace {

// Null when either the controller or its link is missing, so callers have a single pointer to
// test.
CrossAdsEvent* LoseCrossAds() {
  UIController* ui = UIController::instance.Get();
  return ui ? ui->crossAdsLosePopup.Get() : nullptr;
}

}  // namespace

void LosePopup::OnOpen() {
  BaseScreen::OnOpen();
  DisplayButtons(listButton);
  if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayLose();
  if (eng::ui::CanvasGroup* group = container.Get()) eng::DoFade(*group, 1, kFadeSeconds);
  // No skip in the first second: a tap meant for the play field must not start a video.
  if (eng::ui::Button* next = buttonNext.Get()) {
    next->interactable = false;
    TaskUtil::Delay(
        *this,
        [self = eng::Handle<LosePopup>(this)] {
          // The handle is tested when the delay ends, not when it is set up, so a popup that is
          // gone by then is left alone.
          if (self) self->EnableNext();
        },
        kNextButtonDelay);
  }
  ShowRandomLine(tittleText, tittleRandoms, "LosePopup");
  // Needs the lost level still in its holder; the steps that destroy or replace it run later,
  // under the fade.
  ShowFinishedLevel(levelPlay, levelFrame);
  CheckRateLater(kRateCheckDelay);
  TaskUtil::Delay(*this, [] {
    // The panel is looked up when the delay ends, so nothing found at opening time is kept across
    // the wait.
    if (CrossAdsEvent* panel = LoseCrossAds()) panel->ShowCrossAds();
  }, kCrossAdsDelay);
}

void LosePopup::EnableNext() {
  if (eng::ui::Button* next = buttonNext.Get()) next->interactable = true;
}

void LosePopup::OnClose() {
  if (CrossAdsEvent* panel = LoseCrossAds()) panel->HideCrossAds();
  // DoFade in OnOpen runs towards 1, so the alpha has to be back at 0 for the next opening to show
  // a fade.
  if (eng::ui::CanvasGroup* group = container.Get()) group->alpha = 0;
  HideButtons(listButton);
  BaseScreen::OnClose();
}

// The popup stays open until `covered` runs, and closing it is the job of that function. Without a
// UI controller there is no fade and `covered` is not called.
void LosePopup::Leave(void (LosePopup::*covered)()) {
  if (UIController* ui = UIController::instance.Get())
    ui->StartFadeScreen(Callback<>::Bind(this, covered));
}

void LosePopup::OnClickReplayLevel() {
  // Set at the click, before the fade; the level itself restarts in ReplayCovered.
  if (GameController* gc = GameController::instance.Get()) gc->SetIsReplayLevel(true);
  Leave(&LosePopup::ReplayCovered);
}

void LosePopup::OnClickHome() {
  Leave(&LosePopup::HomeCovered);
}
void LosePopup::OnClickSelectLevel() {
  Leave(&LosePopup::SelectLevelCovered);
}

void LosePopup::ReplayCovered() {
  OnClose();
  if (GameController* gc = GameController::instance.Get()) gc->RePlayOnLose();
  if (GamePlay* bar = LinkedGamePlay()) bar->OnOpen();
}

void LosePopup::HomeCovered() {
  // This also removes the shrunken level that ShowFinishedLevel left standing in the frame.
  if (GameController* gc = GameController::instance.Get()) gc->DestroyLevel();
  if (Home* home = LinkedHome()) home->OnOpen();
  OnClose();
}

void LosePopup::SelectLevelCovered() {
  if (GameController* gc = GameController::instance.Get()) gc->DestroyLevel();
  if (SoundManager* sound = SoundManager::instance.Get())
    sound->PlayBackgroundSound(sound->listMusicSelectLevel);
  OnClose();
  if (ListLevel* list = LinkedListLevel()) list->OnOpen(false, false);
}

// Only asks for the video. Progress and level stay as they are until OnSkipVideoCompleted is
// called back.
void LosePopup::OnClickNextLevel() {
  Bridge* bridge = Bridge::Instance();
  if (!bridge) {
    eng::Log::Error("ui: no Bridge to show the video that skips the level; nothing happens");
    return;
  }
  bridge->ShowRewardedAd(Callback<>::Bind(this, &LosePopup::OnSkipVideoCompleted));
}

void LosePopup::OnSkipVideoCompleted() {
  GameController* gc = GameController::instance.Get();
  if (!gc) return;
  // A level opened by video lies beyond the progress: skipping it moves nothing stored.
  gc->SkipLevelData();
  Leave(&LosePopup::SkipCovered);
}

// FixNext opens the next screen without closing this one, so the close has to happen here.
void LosePopup::SkipCovered() {
  OnClose();
  FixNext();
}

void LosePopup::FixNext() {
  GameController* gc = GameController::instance.Get();
  if (!gc) return;
  // With 40 levels, for example, level 39 goes on to NextLevel, while level 40 falls through to
  // the list unless playBeforeLastLevel is set.
  if (gc->currentLevelID != SectionSettings::TotalLevel() || gc->playBeforeLastLevel) {
    gc->NextLevel();
    if (SoundManager* sound = SoundManager::instance.Get())
      sound->PlayBackgroundSound(sound->listMusicGamePlay);
    if (GamePlay* bar = LinkedGamePlay()) bar->OnOpen();
    return;
  }
  gc->ReturnToFirstLevel();
  if (ListLevel* list = LinkedListLevel()) list->OnOpen(true, false);
}

// The names are plain strings, so renaming a C++ member does not change them. The covered steps
// and the video callback are absent because they are reached through member pointers.
void LosePopup::Describe(eng::Fields<LosePopup>& f) {
  f.Field("container", &LosePopup::container)
      .Field("levelPlay", &LosePopup::levelPlay)
      .Field("levelFrame", &LosePopup::levelFrame)
      .Field("tittleText", &LosePopup::tittleText)
      .Field("buttonNext", &LosePopup::buttonNext)
      .Field("listButton", &LosePopup::listButton)
      .Field("tittleRandoms", &LosePopup::tittleRandoms)
      .Method("OnOpen", &LosePopup::OnOpen)
      .Method("OnClose", &LosePopup::OnClose)
      .Method("OnClickReplayLevel", &LosePopup::OnClickReplayLevel)
      .Method("OnClickNextLevel", &LosePopup::OnClickNextLevel)
      .Method("OnClickHome", &LosePopup::OnClickHome)
      .Method("OnClickSelectLevel", &LosePopup::OnClickSelectLevel)
      .Method("FixNext", &LosePopup::FixNext);
}

}  // namespace game
