/*
 * Turns application actions into changes of the game's screens, pause state and sound. A single
 * handler forwards each action to the registered instance, which dispatches it. Back works from
 * the top down, one step per press: its own panels first, then popups, then screens, and last the
 * question whether to quit. The player's pause and the window's suspension are separate flags that
 * meet in UpdateHold, which stops time and dips the music while either is set.
 */
#include "game/ui/desktop_controls.h"

#include <string>

#include "engine/app/application.h"
#include "engine/audio/audio_source.h"
#include "engine/content/instantiate.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "game/sound/sound_manager.h"
#include "game/ui/author_overlay.h"
#include "game/ui/game_play.h"
#include "game/ui/home.h"
#include "game/ui/level_select/list_level.h"
#include "game/ui/popup/lose_popup.h"
#include "game/ui/popup/no_thank_popup.h"
#include "game/ui/popup/win_popup.h"
#include "game/ui/rate/rate_popup.h"
#include "game/ui/shop/shop_popup.h"
#include "game/ui/shop/shop_unlock_popup.h"
#include "game/ui/ui_controller.h"

namespace game {
namespace {

// Null for an unlinked screen and for one that is inactive or under an inactive parent, so a
// result means it is showing.
template <class T>
T* Open(const eng::Handle<T>& screen) {
  T* t = screen.Get();
  return t && t->gameObject().activeInHierarchy() ? t : nullptr;
}

void OnClick(eng::GameObject& panel, const char* path, eng::Object& owner, std::function<void()> action) {
  eng::Transform* child = panel.transform().Find(path);
  eng::ui::Button* button = child ? child->gameObject().GetComponent<eng::ui::Button>() : nullptr;
  if (!button) {
    eng::Log::Error(std::string("ui: \"") + panel.name() + "\" has no button " + path);
    return;
  }
  button->AddListener(owner, std::move(action));
}

}  // namespace

void DesktopControls::Awake() {
  // The first instance to wake keeps the slot. The handler captures nothing and looks the instance
  // up on each action, so it holds no pointer that could dangle.
  if (!instance.Get()) instance = this;
  eng::SetAppActionHandler([](eng::AppAction action) {
    if (DesktopControls* controls = instance.Get()) controls->OnAction(action);
  });
}

void DesktopControls::OnDestroy() {
  if (instance == eng::Handle<DesktopControls>(this)) {
    instance = nullptr;
    eng::SetAppActionHandler({});
  }
  // The time scale is not tied to this component, so a hold still in force is released here, or
  // game time would stay at 0.
  if (m_holding) eng::Time::SetTimeScale(m_heldTimeScale);
}

void DesktopControls::OnAction(eng::AppAction action) {
  switch (action) {
    case eng::AppAction::Back: Back(); break;
    case eng::AppAction::Pause: SetPausedByPlayer(!m_pausedByPlayer); break;
    case eng::AppAction::Mute: ToggleMute(); break;
    case eng::AppAction::AuthorOverlay: ToggleAuthorOverlay(); break;
    case eng::AppAction::Suspend: SetSuspended(true); break;
    case eng::AppAction::Resume: SetSuspended(false); break;
  }
}

void DesktopControls::Back() {
  if (QuitAsked()) {
    CloseQuitConfirm();
    return;
  }
  if (m_pausedByPlayer) {
    SetPausedByPlayer(false);
    return;
  }
  UIController* ui = UIController::instance.Get();
  // Mid-transition the screens are changing hands: a second change would cross the first.
  if (!ui || (ui->fadeScreen.Get() && ui->fadeScreen->gameObject().activeInHierarchy())) return;
  // Both calls dereference UIController::instance unchecked and rely on the test above. The quit
  // question comes up only when neither found anything to close.
  if (ClosePopup() || GoBackAScreen()) return;
  if (Open(ui->home)) AskToQuit();
}

// Each test returns at once, so one press closes one popup, and the order decides which: the
// unlock popup goes before the shop.
bool DesktopControls::ClosePopup() {
  UIController& ui = *UIController::instance.Get();
  if (RatePopup* rate = eng::FindObjectOfType<RatePopup>()) {
    rate->OnClose();
    return true;
  }
  if (NoThankPopup* noThanks = eng::FindObjectOfType<NoThankPopup>()) {
    noThanks->OnClose();
    return true;
  }
  if (ShopUnlockPopup* unlock = Open(ui.shopUnlockPopup)) {
    unlock->OnClose();
    return true;
  }
  if (ShopPopup* shop = Open(ui.shopPopup)) {
    shop->OnClose();
    return true;
  }
  // A result popup has no close of its own: back leaves it for the level list.
  if (WinPopup* win = Open(ui.winPopup)) {
    win->OnClickSelectLevel();
    return true;
  }
  if (LosePopup* lose = Open(ui.losePopup)) {
    lose->OnClickSelectLevel();
    return true;
  }
  // The unfolded settings group counts as a popup. During its half-second animation
  // OnSettingButtonClick ignores the call, yet true is still returned, so Back does not fall
  // through to the quit question.
  Home* home = Open(ui.home);
  if (home && home->settingGroupShowing) {
    home->OnSettingButtonClick();
    return true;
  }
  return false;
}

bool DesktopControls::GoBackAScreen() {
  UIController& ui = *UIController::instance.Get();
  if (GamePlay* bar = Open(ui.gamePlay)) {
    bar->OnClickSelectLevel();
    return true;
  }
  ListLevel* list = ui.listLevel.Get();
  if (list && list->container.Get() && list->container->activeInHierarchy()) {
    list->OnClickBackToHome();
    return true;
  }
  return false;
}

eng::GameObject* DesktopControls::OpenPanel(const char* prefab) {
  eng::ui::Canvas* canvas = eng::FindObjectOfType<eng::ui::Canvas>();
  eng::GameObject* panel = canvas ? eng::Instantiate(prefab, &canvas->transform()) : nullptr;
  if (!panel) eng::Log::Error(std::string("ui: cannot show \"") + prefab + "\"" + (canvas ? "" : ": no canvas"));
  return panel;
}

void DesktopControls::AskToQuit() {
  eng::GameObject* panel = OpenPanel(kQuitPrefab);
  if (!panel) return;
  m_quitConfirm = panel;
  OnClick(*panel, "Panel/BtnQuit", *this, [] { eng::Application::Quit(); });
  OnClick(*panel, "Panel/BtnStay", *this, [this] { CloseQuitConfirm(); });
}

void DesktopControls::CloseQuitConfirm() {
  if (eng::GameObject* panel = m_quitConfirm.Get()) eng::Destroy(*panel);
  m_quitConfirm = nullptr;
}

void DesktopControls::SetPausedByPlayer(bool paused) {
  if (paused == m_pausedByPlayer) return;
  m_pausedByPlayer = paused;
  if (paused) {
    if (eng::GameObject* panel = OpenPanel(kPausedPrefab)) {
      m_pausedPanel = panel;
      OnClick(*panel, "Panel/BtnResume", *this, [this] { SetPausedByPlayer(false); });
    }
  } else {
    if (eng::GameObject* panel = m_pausedPanel.Get()) eng::Destroy(*panel);
    m_pausedPanel = nullptr;
  }
  // Runs even if the panel could not be opened: the game still pauses, and P or Back releases it.
  UpdateHold();
}

void DesktopControls::SetSuspended(bool suspended) {
  m_suspended = suspended;
  UpdateHold();
}

void DesktopControls::UpdateHold() {
  bool hold = m_pausedByPlayer || m_suspended;
  // Only a real change passes. If the player pauses at time scale 1 and the window then loses
  // focus, the hold stays true and the saved 1 is not overwritten with 0; time resumes once both
  // flags are clear.
  if (hold == m_holding) return;
  m_holding = hold;
  SoundManager* sound = SoundManager::instance.Get();
  eng::AudioSource* music = sound ? sound->backGroundSound.Get() : nullptr;
  if (hold) {
    m_heldTimeScale = eng::Time::timeScale();
    eng::Time::SetTimeScale(0);
    if (music) {
      m_heldMusicVolume = music->volume();
      // A volume of 0.8 dips to 0.2; the release puts back the saved 0.8.
      music->SetVolume(m_heldMusicVolume * kMusicDip);
    }
  } else {
    eng::Time::SetTimeScale(m_heldTimeScale);
    if (music) music->SetVolume(m_heldMusicVolume);
  }
}

void DesktopControls::ToggleAuthorOverlay() {
  if (eng::GameObject* overlay = m_authorOverlay.Get()) {
    eng::Destroy(*overlay);
    m_authorOverlay = nullptr;
    return;
  }
  eng::GameObject& overlay = gameObject().scene().CreateGameObject("AuthorOverlay");
  overlay.AddComponent<AuthorOverlay>();
  m_authorOverlay = &overlay;
}

void DesktopControls::ToggleMute() {
  SoundManager* sound = SoundManager::instance.Get();
  if (!sound) return;
  // Either switch being on counts as on: with sound off and music on, the first press turns both
  // off and the next turns both on.
  bool on = !(sound->SoundEnable() || sound->MusicEnable());
  sound->SetSoundEnable(on);
  sound->SetMusicEnable(on);
  UIController* ui = UIController::instance.Get();
  // Switching on picks the music by screen: play first, then the level list whenever home is not
  // open, else the main menu, which also covers a missing controller.
  if (!on) {
    sound->StopMusicSound();
  } else if (ui && ui->gamePlay.Get() && Open(ui->gamePlay)) {
    sound->PlayBackgroundSound(sound->listMusicGamePlay);
  } else if (ui && !Open(ui->home)) {
    sound->PlayBackgroundSound(sound->listMusicSelectLevel);
  } else {
    sound->PlayBackgroundSound(sound->listMusicMainMenu);
  }
  // Taken without Open, because the icons must be right even after a change made while home is
  // hidden: its OnOpen refreshes only the sound icon.
  if (Home* home = ui ? ui->home.Get() : nullptr) {
    home->UpdateSoundState();
    home->UpdateMusicState();
  }
}

}  // namespace game
