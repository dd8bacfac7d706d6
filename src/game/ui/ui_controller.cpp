/*
 * Chooses the first screen and its music in Start, and afterwards acts when called. A change that
 * goes through StartFadeScreen has three steps: the cover fades in, the bound method swaps the
 * screens beneath it, and EndFadeScreen fades the cover out. The dim panel takes another path, a
 * coroutine that writes the image's alpha frame by frame. Screens, cover and panel are handles
 * resolved at the time of use, so an unlinked one skips its step. Awake publishes the instance and
 * OnDestroy withdraws it.
 */
#include "game/ui/ui_controller.h"

#include <algorithm>
#include <utility>

#include "engine/app/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/tasks/sequence_runner.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_controller/game_controller.h"
#include "game/settings/section_settings.h"
#include "game/sound/sound_manager.h"
#include "game/ui/cross_ads_event.h"
#include "game/ui/game_play.h"
#include "game/ui/home.h"
#include "game/ui/level_select/list_level.h"
#include "game/ui/popup/lose_popup.h"
#include "game/ui/popup/win_popup.h"
#include "game/ui/shop/shop_popup.h"
#include "game/ui/shop/shop_unlock_popup.h"

namespace game {
namespace {

constexpr int kTargetFrameRate = 60;
constexpr float kPanelFadeSeconds = 0.25f;
constexpr float kLoadingPanelFadeSeconds = 0.1f;

void SetActive(const eng::Handle<eng::ui::Image>& image, bool active) {
  if (eng::ui::Image* i = image.Get()) i->gameObject().SetActive(active);
}

// The bodies hold the image by handle: it may be destroyed between two frames.
eng::Sequence FadeInBody(eng::Handle<eng::ui::Image> image, float time, std::function<void()> callback) {
  // Alpha follows elapsed time: 0.125 s into a 0.25 s fade it is half of kPanelAlpha, about 0.37.
  // The loop ends before it writes the full value, which is why the line after it does. A time of
  // 0 skips the loop and gives full alpha at once. If the image vanishes during the loop, the
  // callback does not run.
  float elapsed = 0;
  while (elapsed < time) {
    eng::ui::Image* i = image.Get();
    if (!i) co_return;
    i->color.a = UIController::kPanelAlpha * std::clamp(elapsed / time, 0.0f, 1.0f);
    elapsed += eng::Time::deltaTime();
    co_await eng::NextFrame();
  }
  if (eng::ui::Image* i = image.Get()) i->color.a = UIController::kPanelAlpha;
  if (callback) callback();
}

// Fades from the alpha the image has now, so a panel caught halfway through its fade-in does not
// jump. The time divides each frame's duration and must be above zero. The last step written lies
// just above 0: at 60 frames a second and 0.25 s, t grows by about 0.067 a frame, which leaves
// some 7% of the start or less, so the caller's onComplete has to hide the image.
eng::Sequence FadeOutBody(eng::Handle<eng::ui::Image> image, float time, std::function<void()> onComplete) {
  eng::ui::Image* i = image.Get();
  if (!i) co_return;
  const float start = i->color.a;
  float t = 0;
  while (t < 1) {
    if (!(i = image.Get())) co_return;
    i->color.a = start * (1 - std::clamp(t, 0.0f, 1.0f));
    co_await eng::NextFrame();
    t += eng::Time::deltaTime() / time;
  }
  if (onComplete) onComplete();
}

}  // namespace

void UIController::Awake() {
  // The first controller to wake keeps the instance; a second one neither replaces it nor
  // registers its screens.
  if (!instance) {
    instance = this;
    GameScreens::Register(this);
  }
  eng::Application::SetTargetFrameRate(kTargetFrameRate);
}

void UIController::Start() {
  // The owned and worn cosmetics are loaded before anything shows or reads the shop.
  if (ShopPopup* shop = shopPopup.Get()) shop->InitData();
  GameController* gc = GameController::instance.Get();
  // The game controller's Start has already run and set its level; without a controller the stored
  // last level stands in.
  const int current = gc ? gc->currentLevelID : SectionSettings::LastLevel();
  // Only the choice of list is kept here, as a pointer to member, and it is applied to the sound
  // manager at the end. The main menu list remains when neither branch below is taken and the home
  // screen stays.
  SoundManager::ClipList SoundManager::*music = &SoundManager::listMusicMainMenu;
  // A chosen level wins over everything: after StartInLevel(7) level 7 loads even if the game was
  // opened before. A first-time start whose current level is the last one falls through to the
  // next test.
  if (m_startLevel > 0 || (SectionSettings::FirstOpen() && current != SectionSettings::TotalLevel())) {
    // A first-time player goes straight into play, without the home screen; so does a start
    // in a chosen level.
    SectionSettings::SetFirstOpen(false);
    if (Home* h = home.Get()) h->OnClose();
    if (gc) gc->LoadLevel(m_startLevel > 0 ? m_startLevel : SectionSettings::LastLevel(), false);
    if (GamePlay* bar = gamePlay.Get()) bar->OnOpen();
    music = &SoundManager::listMusicGamePlay;
  } else if (current == SectionSettings::TotalLevel() && SectionSettings::PassTotalLevel()) {
    // The last level is current and already passed, so the player lands on the level list instead
    // of the home screen.
    if (Home* h = home.Get()) h->OnClose();
    if (ListLevel* list = listLevel.Get()) list->OnOpen(true, false);
    music = &SoundManager::listMusicSelectLevel;
  }
  if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayBackgroundSound(sound->*music);
}

void UIController::OnDestroy() {
  GameScreens::Unregister(this);
  // Cleared only by the controller that holds it, so destroying a second one leaves the first
  // reachable.
  if (instance == eng::Handle<UIController>(this)) instance = nullptr;
}

void UIController::SetLevelTitle(std::string_view title) {
  if (GamePlay* bar = gamePlay.Get()) bar->SetLevelName(title);
}

void UIController::SetBottomBtnActive(bool active) {
  if (eng::GameObject* bar = bottomBtn.Get()) bar->SetActive(active);
}

bool UIController::CanOpenShopUnlockPopup() {
  ShopUnlockPopup* popup = shopUnlockPopup.Get();
  return popup && popup->CanOpen();
}

void UIController::OpenShopUnlockPopup() {
  if (ShopUnlockPopup* popup = shopUnlockPopup.Get()) popup->OnOpen();
}

void UIController::ShowWinPopup() {
  // The in-game bar closes before the result popup opens, here and in ShowLosePopup, and no cover
  // fade is involved.
  if (GamePlay* bar = gamePlay.Get()) bar->OnClose();
  if (WinPopup* popup = winPopup.Get()) popup->OnOpen();
}

void UIController::ShowLosePopup() {
  if (GamePlay* bar = gamePlay.Get()) bar->OnClose();
  if (LosePopup* popup = losePopup.Get()) popup->OnOpen();
}

void UIController::LeaveLastLevelForList() {
  // Level and bar stay in place until the cover is opaque; the bound method removes them then, out
  // of the player's sight.
  StartFadeScreen(Callback<>::Bind(this, &UIController::LastLevelLeftCovered));
}

void UIController::LastLevelLeftCovered() {
  if (GameController* gc = GameController::instance.Get()) gc->DestroyLevel();
  if (GamePlay* bar = gamePlay.Get()) bar->OnClose();
  if (ListLevel* list = listLevel.Get()) list->OnOpen(true, false);
}

void UIController::StartFadeScreen(std::optional<Callback<>> callback) {
  eng::ui::Image* cover = fadeScreen.Get();
  if (!cover) {
    // Without a cover the change still has to happen; it just is not hidden.
    eng::Log::Error("ui: UIController has no fadeScreen; the screens change without a fade");
    if (callback) (*callback)();
    return;
  }
  // The cover is inactive between transitions, so it has to be switched on before its fade can be
  // seen.
  cover->gameObject().SetActive(true);
  eng::DoFade(*cover, 1, kFadeSeconds)
      .SetEase(eng::Ease::InBack)
      .OnComplete([self = eng::Handle<UIController>(this), callback = std::move(callback)] {
        // The uncovering is started first, and the callback then swaps the screens in the same
        // frame. If the controller is gone by now, the callback still runs but nothing starts the
        // uncovering.
        if (UIController* ui = self.Get()) ui->EndFadeScreen();
        if (callback) (*callback)();
      });
}

void UIController::EndFadeScreen() {
  eng::ui::Image* cover = fadeScreen.Get();
  if (!cover) return;
  // The completion captures the cover's handle and not this, so the cover is switched off even if
  // the controller has gone in the meantime.
  eng::DoFade(*cover, 0, kFadeSeconds)
      .SetEase(eng::Ease::OutBack)
      .OnComplete([cover = fadeScreen] { SetActive(cover, false); });
}

void UIController::FadeInPanel() {
  if (eng::ui::Image* panel = panelPopup.Get()) {
    // Activated before the fade; FadeOutPanel switches the panel off again once its own fade is
    // done.
    panel->gameObject().SetActive(true);
    FadeIn(*panel, kPanelFadeSeconds, {});
  }
}

void UIController::FadeInPanelForLoading() {
  if (eng::ui::Image* panel = panelPopup.Get()) {
    panel->gameObject().SetActive(true);
    FadeIn(*panel, kLoadingPanelFadeSeconds, {});
  }
}

void UIController::FadeOutPanel() {
  // The panel is switched off only when the fade has finished, which also hides the small alpha
  // its last step leaves.
  if (eng::ui::Image* panel = panelPopup.Get())
    FadeOut(*panel, kPanelFadeSeconds, [panel = panelPopup] { SetActive(panel, false); });
}

void UIController::FadeIn(eng::ui::Image& image, float time, std::function<void()> callback) {
  // The body takes its image as a handle by value, which the coroutine keeps in its own frame. A
  // reference could dangle after the first wait, since this call has returned by then.
  eng::StartSequence(*this, FadeInBody(&image, time, std::move(callback)));
}

void UIController::FadeOut(eng::ui::Image& image, float time, std::function<void()> onComplete) {
  eng::StartSequence(*this, FadeOutBody(&image, time, std::move(onComplete)));
}

void UIController::ShowListLevel() {
  // The home screen stays open beneath the cover until the covered moment, so the player does not
  // see the swap.
  StartFadeScreen(Callback<>::Bind(this, &UIController::ShowListLevelCovered));
}

void UIController::ShowListLevelCovered() {
  if (Home* h = home.Get()) h->OnClose();
  if (ListLevel* list = listLevel.Get()) list->OnOpen(false, false);
}

void UIController::ShowWhiteImage() {
  if (eng::ui::RectTransform* strip = whiteBottomImage.Get()) strip->gameObject().SetActive(true);
}

void UIController::HideWhiteImage() {
  if (eng::ui::RectTransform* strip = whiteBottomImage.Get()) strip->gameObject().SetActive(false);
}

void UIController::ChangeWhiteImageSizeForIphoneX(float bottomSize) {
  // Only the height is replaced; the current width is read back and written unchanged.
  if (eng::ui::RectTransform* strip = whiteBottomImage.Get())
    strip->SetSizeDelta({strip->sizeDelta.x, bottomSize});
}

void UIController::Describe(eng::Fields<UIController>& f) {
  // The methods registered here take no arguments; FadeIn and FadeOut, which need some, are not
  // among them.
  f.Field("home", &UIController::home)
      .Field("listLevel", &UIController::listLevel)
      .Field("gamePlay", &UIController::gamePlay)
      .Field("winPopup", &UIController::winPopup)
      .Field("losePopup", &UIController::losePopup)
      .Field("shopPopup", &UIController::shopPopup)
      .Field("shopUnlockPopup", &UIController::shopUnlockPopup)
      .Field("bottomBtn", &UIController::bottomBtn)
      .Field("panelPopup", &UIController::panelPopup)
      .Field("whiteBottomImage", &UIController::whiteBottomImage)
      .Field("fadeScreen", &UIController::fadeScreen)
      .Field("crossAdsHome", &UIController::crossAdsHome)
      .Field("crossAdsLosePopup", &UIController::crossAdsLosePopup)
      .Method("EndFadeScreen", &UIController::EndFadeScreen)
      .Method("FadeInPanel", &UIController::FadeInPanel)
      .Method("FadeInPanelForLoading", &UIController::FadeInPanelForLoading)
      .Method("FadeOutPanel", &UIController::FadeOutPanel)
      .Method("ShowListLevel", &UIController::ShowListLevel)
      .Method("ShowWhiteImage", &UIController::ShowWhiteImage)
      .Method("HideWhiteImage", &UIController::HideWhiteImage);
}

}  // namespace game
