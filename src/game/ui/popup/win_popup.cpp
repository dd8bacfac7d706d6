/*
 * Runs the screen shown after a won level and records the win while opening. The effects, the
 * title, the shrinking level and the item offer start first; then the level number is remembered
 * and the stored progress moves on. The navigation buttons therefore just choose the next screen,
 * each handing Leave a step that runs under the fade and closes the popup. Sharing stays on the
 * popup: a delayed capture reports a file path, which is copied to the pictures folder and
 * announced in a toast.
 */
#include "game/ui/popup/win_popup.h"

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/game_controller/game_controller.h"
#include "game/foundation/callback.h"
#include "game/foundation/task_util.h"
#include "game/settings/section_settings.h"
#include "game/sound/sound_manager.h"
#include "game/ui/game_play.h"
#include "game/ui/home.h"
#include "game/ui/level_select/list_level.h"
#include "game/ui/popup/popup_steps.h"
#include "game/ui/popup/share_picture.h"
#include "game/ui/shop/unlock_random_item.h"
#include "game/ui/toast_util.h"
#include "game/ui/ui_controller.h"

namespace game {

void WinPopup::OnOpen() {
  BaseScreen::OnOpen();
  if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayWin();
  DisplayButtons(listButton);
  ShowRandomLine(tittleText, tittleRandoms, "WinPopup");
  if (eng::ui::CanvasGroup* group = container.Get()) eng::DoFade(*group, 1, kFadeSeconds);
  ShowFinishedLevel(levelPlay, levelFrame);
  // The check runs 0.25 s from now, after NextLevelData below, so it reads currentLevelID as that
  // call leaves it.
  CheckRateLater(kRateCheckDelay);
  if (UnlockRandomItem* offer = _unlockRandomItem.Get()) offer->TryGetRandomItem();
  // The win is stored as the popup opens, whichever button follows.
  if (GameController* gc = GameController::instance.Get()) {
    // Must come before NextLevelData: the name of a shared picture is built from this number,
    // whenever the player presses share.
    m_wonLevel = gc->currentLevelID;
    gc->NextLevelData();
  }
}

void WinPopup::OnClose() {
  // The next opening fades towards 1 and needs to start from 0.
  if (eng::ui::CanvasGroup* group = container.Get()) group->alpha = 0;
  HideButtons(listButton);
  BaseScreen::OnClose();
}

// Each `covered` step closes the popup itself. Without a UI controller no step runs and the popup
// stays as it is.
void WinPopup::Leave(void (WinPopup::*covered)()) {
  if (UIController* ui = UIController::instance.Get())
    ui->StartFadeScreen(Callback<>::Bind(this, covered));
}

void WinPopup::OnClickNextLevel() {
  Leave(&WinPopup::NextLevelCovered);
}
void WinPopup::OnClickReplayButton() {
  Leave(&WinPopup::ReplayCovered);
}
void WinPopup::OnClickHome() {
  Leave(&WinPopup::HomeCovered);
}
void WinPopup::OnClickSelectLevel() {
  Leave(&WinPopup::SelectLevelCovered);
}

void WinPopup::NextLevelCovered() {
  // Closing comes before the controller test, so the popup goes away even when there is no
  // controller to start a level.
  OnClose();
  GameController* gc = GameController::instance.Get();
  if (!gc) return;
  // With 40 levels, winning level 40 with playBeforeLastLevel unset leads to the list; any other
  // ID, or the flag being set, starts the next level.
  if (gc->currentLevelID != SectionSettings::TotalLevel() || gc->playBeforeLastLevel) {
    gc->NextLevel();
    if (GamePlay* bar = LinkedGamePlay()) bar->OnOpen();
    return;
  }
  // The last level has just been won: back to the top of the list.
  gc->ReturnToFirstLevel();
  if (ListLevel* list = LinkedListLevel()) list->OnOpen(true, false);
}

void WinPopup::ReplayCovered() {
  // The level is replayed before the popup closes; the fade covers the screen meanwhile.
  if (GameController* gc = GameController::instance.Get()) gc->RePlayOnWin();
  if (GamePlay* bar = LinkedGamePlay()) bar->OnOpen();
  OnClose();
}

void WinPopup::HomeCovered() {
  // Takes away the shrunken level too, which would otherwise remain in its holder behind the next
  // screen.
  if (GameController* gc = GameController::instance.Get()) gc->DestroyLevel();
  if (Home* home = LinkedHome()) home->OnOpen();
  OnClose();
}

void WinPopup::SelectLevelCovered() {
  if (GameController* gc = GameController::instance.Get()) gc->DestroyLevel();
  // The list has its own music, so the track is switched here while the screen is covered.
  if (SoundManager* sound = SoundManager::instance.Get())
    sound->PlayBackgroundSound(sound->listMusicSelectLevel);
  OnClose();
  if (ListLevel* list = LinkedListLevel()) list->OnOpen(false, false);
}

// Nothing is captured at the click itself. After kShareDelay both the controller and the popup are
// looked up afresh, and with either one missing the share ends silently.
void WinPopup::OnClickButtonShare() {
  TaskUtil::Delay(
      *this,
      [self = eng::Handle<WinPopup>(this)] {
        GameController* gc = GameController::instance.Get();
        WinPopup* popup = self.Get();
        if (gc && popup) gc->CapturePose2(Callback<std::string>::Bind(popup, &WinPopup::OnShareSaved));
      },
      kShareDelay);
}

// A failed copy shows no toast; CopyToPictures has already logged the reason. The file name
// carries m_wonLevel, not the controller's current level.
void WinPopup::OnShareSaved(std::string path) {
  if (std::optional<std::filesystem::path> copy = CopyToPictures(path, m_wonLevel))
    ToastUtil::ShowMessage(SavedPictureMessage(*copy), ToastUtil::Position::Bottom, kShareToastSeconds);
}

// Leave, the covered steps and OnShareSaved are not listed, since code reaches them through member
// pointers and not by name.
void WinPopup::Describe(eng::Fields<WinPopup>& f) {
  f.Field("container", &WinPopup::container)
      .Field("_unlockRandomItem", &WinPopup::_unlockRandomItem)
      .Field("levelPlay", &WinPopup::levelPlay)
      .Field("levelFrame", &WinPopup::levelFrame)
      .Field("tittleText", &WinPopup::tittleText)
      .Field("listButton", &WinPopup::listButton)
      .Field("tittleRandoms", &WinPopup::tittleRandoms)
      .Method("OnOpen", &WinPopup::OnOpen)
      .Method("OnClose", &WinPopup::OnClose)
      .Method("OnClickNextLevel", &WinPopup::OnClickNextLevel)
      .Method("OnClickReplayButton", &WinPopup::OnClickReplayButton)
      .Method("OnClickButtonShare", &WinPopup::OnClickButtonShare)
      .Method("OnClickHome", &WinPopup::OnClickHome)
      .Method("OnClickSelectLevel", &WinPopup::OnClickSelectLevel);
}

}  // namespace game
