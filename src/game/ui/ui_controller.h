#pragma once
// The one component that knows every screen and popup. It routes the player when the scene
// starts and owns the two shared transitions: the full-screen fade that covers every change of
// screen, and the dim panel behind the rating popup. Other code reaches the screens through its
// single instance and skips the call while a screen is not linked.
#include <functional>
#include <optional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/tasks/sequence.h"
#include "game/core/game_controller/game_screens.h"
#include "game/foundation/callback.h"

namespace eng {
class GameObject;
namespace ui {
class Image;
class RectTransform;
}  // namespace ui
}  // namespace eng

namespace game {

class Home;
class ListLevel;
class GamePlay;
class WinPopup;
class LosePopup;
class ShopPopup;
class ShopUnlockPopup;
class CrossAdsEvent;

class UIController final : public eng::Component, public GameScreens {
 public:
  // After the game controller, whose Start reads the level the routing looks at.
  static constexpr int kExecutionOrder = -50;
  // The dim panel's alpha once faded in (190 of 255).
  static constexpr float kPanelAlpha = 190.0f / 255.0f;
  // Each half of a screen fade: covering, then uncovering.
  static constexpr float kFadeSeconds = 0.5f;

  // Set when it wakes, null once it is gone.
  static inline eng::Handle<UIController> instance;

  eng::Handle<Home> home;
  eng::Handle<ListLevel> listLevel;
  eng::Handle<GamePlay> gamePlay;
  eng::Handle<WinPopup> winPopup;
  eng::Handle<LosePopup> losePopup;
  eng::Handle<ShopPopup> shopPopup;
  eng::Handle<ShopUnlockPopup> shopUnlockPopup;
  eng::Handle<eng::GameObject> bottomBtn;  // the bar of in-game buttons
  eng::Handle<eng::ui::Image> panelPopup;  // dim panel behind popups
  eng::Handle<eng::ui::RectTransform> whiteBottomImage;  // strip over a home-indicator area
  eng::Handle<eng::ui::Image> fadeScreen;  // full-screen cover, inactive between transitions
  eng::Handle<CrossAdsEvent> crossAdsHome;       // the cross-promotion panel on the home screen
  eng::Handle<CrossAdsEvent> crossAdsLosePopup;  // and on the lose popup

  // Covers the screen over 0.5 s, runs `callback` at the covered moment, in the frame the
  // uncovering starts, and uncovers over 0.5 s. Every call runs its own pair of fades.
  void StartFadeScreen(std::optional<Callback<>> callback = std::nullopt);
  void EndFadeScreen();
  void FadeInPanel();
  void FadeInPanelForLoading();
  void FadeOutPanel();
  // Timed sequences hosted here. FadeIn shows alpha 0 on its first frame, whatever the image
  // had, and ends at exactly kPanelAlpha; FadeOut leaves the alpha of its last step. The
  // callbacks must resolve whatever they touch: they run frames later.
  void FadeIn(eng::ui::Image& image, float time, std::function<void()> callback);
  void FadeOut(eng::ui::Image& image, float time, std::function<void()> onComplete);
  // Fades, then swaps the home screen for the level list.
  void ShowListLevel();
  // Makes the start open level `id` with the in-game bar and the play music, as the home
  // screen's play button leads into play, in place of the usual routing (a start with --level).
  // Call before the scene's first frame.
  void StartInLevel(int id) { m_startLevel = id; }
  void ShowWhiteImage();
  void HideWhiteImage();
  // Height in canvas units; the anchors stay.
  void ChangeWhiteImageSizeForIphoneX(float bottomSize);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The screens the game flow controller drives.
  void SetLevelTitle(std::string_view title) override;
  void SetBottomBtnActive(bool active) override;
  bool CanOpenShopUnlockPopup() override;
  void OpenShopUnlockPopup() override;
  void ShowWinPopup() override;
  void ShowLosePopup() override;
  void LeaveLastLevelForList() override;

  static void Describe(eng::Fields<UIController>& f);

 private:
  void ShowListLevelCovered();
  void LastLevelLeftCovered();

  int m_startLevel = 0;  // > 0: the start goes straight into this level
};

}  // namespace game
