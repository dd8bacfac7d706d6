/*
 * Drives the title screen and hands over to play or the level list. A click on either route only
 * starts the screen fade; the callback given to it closes home and opens the next screen. Opening
 * starts the logo, the menu music and a delayed request for the promotion panel, while closing
 * hides that panel and folds the settings. Two flags guard the settings group, one for its state
 * and one for an animation in progress. The sound and music icons mirror SoundManager and are
 * redrawn after each switch.
 */
#include "game/ui/home.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/skeleton/animation_state.h"
#include "engine/tween/motion.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/image.h"
#include "engine/ui/skeleton_graphic.h"
#include "game/core/game_controller/game_controller.h"
#include "game/foundation/task_util.h"
#include "game/services/bridge.h"
#include "game/ui/cross_ads_event.h"
#include "game/sound/sound_manager.h"
#include "game/ui/game_play.h"
#include "game/ui/level_select/list_level.h"
#include "game/ui/shop/shop_popup.h"
#include "game/ui/ui_controller.h"

namespace game {
namespace {

// Takes a pointer to member, so callers name a clip without touching the manager; it is resolved
// only after the null check.
void PlayClip(std::shared_ptr<eng::AudioClip> SoundManager::*clip) {
  if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayAudioClip(sound->*clip);
}

void PlayMusic(SoundManager::ClipList SoundManager::*list) {
  if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayBackgroundSound(sound->*list);
}

void SetIcon(const eng::Handle<eng::ui::Image>& image, bool on, const std::shared_ptr<eng::Sprite>& onSprite,
             const std::shared_ptr<eng::Sprite>& offSprite) {
  if (eng::ui::Image* i = image.Get()) i->sprite = on ? onSprite : offSprite;
}

// The home screen's cross-promotion panel, when the scene links one.
CrossAdsEvent* HomeCrossAds() {
  UIController* ui = UIController::instance.Get();
  return ui ? ui->crossAdsHome.Get() : nullptr;
}

// The panel is looked up when the delay ends, not now. CrossAdsEvent adds its own half second, so
// after an open the request goes out at 0.25 s and the reveal is due at about 0.75 s.
void ShowCrossAdsLater(eng::Component& host, float seconds) {
  TaskUtil::Delay(host, [] {
    if (CrossAdsEvent* panel = HomeCrossAds()) panel->ShowCrossAds();
  }, seconds);
}

void RestartTrack(eng::ui::SkeletonGraphic& logo, const std::string& name, bool loop) {
  if (eng::TrackEntry* entry = logo.AnimationState().SetAnimation(0, name, loop)) entry->SetTrackTime(0);
}

}  // namespace

// Home is active when the game starts, so its first appearance comes through here rather than
// OnOpen. Unlike OnOpen, this starts no music.
void Home::Start() {
  UpdateSoundState();
  UpdateMusicState();
  ShowCrossAdsLater(*this, kCrossAdsStartDelay);
  PlayLogoAnim();
}

void Home::OnOpen() {
  BaseScreen::OnOpen();
  UpdateSoundState();
  PlayLogoAnim();
  ShowCrossAdsLater(*this, kCrossAdsOpenDelay);
  PlayMusic(&SoundManager::listMusicMainMenu);
}

void Home::OnClose() {
  if (CrossAdsEvent* panel = HomeCrossAds()) panel->HideCrossAds();
  // Folded before the object is hidden, so the next open finds the group closed and its button
  // responsive.
  ResetZoomSetting();
  BaseScreen::OnClose();
}

void Home::OnClickBtnPlay() {
  if (UIController* ui = UIController::instance.Get()) ui->StartFadeScreen(Callback<>::Bind(this, &Home::PlayCovered));
}

void Home::PlayCovered() {
  // Home closes before the bar opens and the level loads. The level ID is read in this callback,
  // not at the click.
  OnClose();
  UIController* ui = UIController::instance.Get();
  if (GamePlay* bar = ui ? ui->gamePlay.Get() : nullptr) bar->OnOpen();
  if (GameController* gc = GameController::instance.Get()) gc->LoadLevel(gc->currentLevelID, false);
  PlayMusic(&SoundManager::listMusicGamePlay);
}

void Home::OnClickSelectLevel() {
  if (UIController* ui = UIController::instance.Get())
    ui->StartFadeScreen(Callback<>::Bind(this, &Home::SelectLevelCovered));
}

void Home::SelectLevelCovered() {
  UIController* ui = UIController::instance.Get();
  if (eng::GameObject* bar = ui ? ui->bottomBtn.Get() : nullptr) bar->SetActive(true);
  // Removes a level that may still be loaded before the list opens.
  if (GameController* gc = GameController::instance.Get()) gc->DestroyLevel();
  PlayMusic(&SoundManager::listMusicSelectLevel);
  OnClose();
  if (ListLevel* list = ui ? ui->listLevel.Get() : nullptr) list->OnOpen(false, false);
}

void Home::OnClickBtnShop() {
  UIController* ui = UIController::instance.Get();
  if (ShopPopup* shop = ui ? ui->shopPopup.Get() : nullptr) shop->OnOpen();
}

void Home::OnSettingButtonClick() {
  // Without this a second click would restart the tweens midway and flip the state.
  if (isPlaySettingAnim) return;
  if (settingGroupShowing) {
    ZoomInSetting();
    PlayClip(&SoundManager::settingButtonClose);
  } else {
    ZoomOutSetting();
    PlayClip(&SoundManager::settingButtonOpen);
  }
}

void Home::ZoomOutSetting() {
  PlaySettingAnim(true, "Out");
}

void Home::ZoomInSetting() {
  PlaySettingAnim(false, "In");
}

void Home::PlaySettingAnim(bool showing, const char* id) {
  // Set as the animation starts, so DesktopControls already treats an unfolding group as open.
  settingGroupShowing = showing;
  isPlaySettingAnim = true;
  for (const eng::Handle<eng::Transform>& button : listSettingButton)
    if (eng::Transform* t = button.Get()) eng::TweenAnimation::Restart(t->gameObject(), id);
  // The lock is lifted by a 0.5 s timer, not by the tweens, so "In" and "Out" need to fit within
  // it. The handle covers a Home destroyed meanwhile.
  TaskUtil::Delay(
      *this,
      [self = eng::Handle<Home>(this)] {
        if (Home* home = self.Get()) home->isPlaySettingAnim = false;
      },
      kSettingAnimSeconds);
}

void Home::ResetZoomSetting() {
  settingGroupShowing = false;
  isPlaySettingAnim = false;
  for (const eng::Handle<eng::Transform>& button : listSettingButton) {
    if (eng::Transform* t = button.Get()) {
      // A fold or unfold still running would otherwise undo the snap.
      eng::Tween::Kill(*t);
      t->SetLocalScale({0, 0, 0});
    }
  }
}

void Home::OnSoundButtonClick() {
  if (SoundManager* sound = SoundManager::instance.Get()) sound->SetSoundEnable(!sound->SoundEnable());
  UpdateSoundState();
}

void Home::OnMusicButtonClick() {
  SoundManager* sound = SoundManager::instance.Get();
  if (!sound) return;
  sound->SetMusicEnable(!sound->MusicEnable());
  UpdateMusicState();
  // Must follow SetMusicEnable, so that it works from the new setting.
  sound->UpdateMusicBG();
}

void Home::OnClickPrivacy() {
  if (Bridge* bridge = Bridge::Instance()) bridge->PrivacyPolicy();
}

void Home::PlaySoundPlayButton() {
  PlayClip(&SoundManager::playButton);
}

void Home::UpdateSoundState() {
  // With no manager the icon keeps its current sprite.
  if (SoundManager* sound = SoundManager::instance.Get())
    SetIcon(soundImage, sound->SoundEnable(), soundEnableSprite, soundDisableSprite);
}

void Home::UpdateMusicState() {
  if (SoundManager* sound = SoundManager::instance.Get())
    SetIcon(musicImage, sound->MusicEnable(), musicEnableSprite, musicDisableSprite);
}

// Plays animBegin once, and a timer starts the looping animIdle after 1 s, whatever the length of
// the first animation. With reduced motion only the loop is played.
void Home::PlayLogoAnim() {
  eng::ui::SkeletonGraphic* graphic = logo.Get();
  if (!graphic) return;
  // A restart within the second must not switch to "idle" early.
  eng::StopSequence(m_logoIdle);
  if (eng::Motion::Reduced()) {
    PlayLogoIdle();  // the letters' swoop in is motion: the logo starts at rest
    return;
  }
  RestartTrack(*graphic, animBegin, false);
  m_logoIdle = TaskUtil::Delay(
      *this,
      [self = eng::Handle<Home>(this)] {
        if (Home* home = self.Get()) home->PlayLogoIdle();
      },
      kLogoIdleDelay);
}

void Home::PlayLogoIdle() {
  if (eng::ui::SkeletonGraphic* graphic = logo.Get()) RestartTrack(*graphic, animIdle, true);
}

// The registered names are plain strings: renaming a member does not change them, and whatever
// looks a member up by name depends on the string staying the same.
void Home::Describe(eng::Fields<Home>& f) {
  f.Field("logo", &Home::logo)
      .Field("animBegin", &Home::animBegin)
      .Field("animIdle", &Home::animIdle)
      .Field("listSettingButton", &Home::listSettingButton)
      .Field("soundImage", &Home::soundImage)
      .Field("soundEnableSprite", &Home::soundEnableSprite)
      .Field("soundDisableSprite", &Home::soundDisableSprite)
      .Field("musicImage", &Home::musicImage)
      .Field("musicEnableSprite", &Home::musicEnableSprite)
      .Field("musicDisableSprite", &Home::musicDisableSprite)
      .Field("settingGroupShowing", &Home::settingGroupShowing)
      .Field("isPlaySettingAnim", &Home::isPlaySettingAnim)
      .Method("OnOpen", &Home::OnOpen)
      .Method("OnClose", &Home::OnClose)
      .Method("OnClickBtnPlay", &Home::OnClickBtnPlay)
      .Method("OnClickSelectLevel", &Home::OnClickSelectLevel)
      .Method("OnClickBtnShop", &Home::OnClickBtnShop)
      .Method("OnSettingButtonClick", &Home::OnSettingButtonClick)
      .Method("OnSoundButtonClick", &Home::OnSoundButtonClick)
      .Method("OnMusicButtonClick", &Home::OnMusicButtonClick)
      .Method("OnClickPrivacy", &Home::OnClickPrivacy)
      .Method("PlaySoundPlayButton", &Home::PlaySoundPlayButton);
}

}  // namespace game
