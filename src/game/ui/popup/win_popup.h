#pragma once
// The popup after a won level: a praise line, the level shrunk into its frame, and the buttons
// next, replay, share, home and level list. Opening it is the moment the win is stored.
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "game/ui/base_screen.h"

namespace eng {
class GameObject;
class Transform;
namespace ui {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace eng

namespace game {

class UnlockRandomItem;

class WinPopup final : public BaseScreen {
 public:
  static constexpr float kFadeSeconds = 0.5f;
  static constexpr float kRateCheckDelay = 0.25f;
  static constexpr float kShareDelay = 0.05f;
  static constexpr float kShareToastSeconds = 3;

  eng::Handle<eng::ui::CanvasGroup> container;
  eng::Handle<eng::GameObject> levelPlay;  // holder of the level in play
  eng::Handle<eng::ui::RectTransform> levelFrame;  // fitted around the shrunken level
  eng::Handle<eng::ui::Text> tittleText;
  std::vector<eng::Handle<eng::Transform>> listButton;  // each with a "Display" tween animation
  eng::Handle<UnlockRandomItem> _unlockRandomItem;      // the item offer on the popup
  std::vector<std::string> tittleRandoms{"So good", "Genius", "So magical", "So easy",
                                         "It's great"};

  void OnOpen() override;
  void OnClose() override;

  void OnClickNextLevel();
  void OnClickReplayButton();
  void OnClickButtonShare();
  void OnClickHome();
  void OnClickSelectLevel();

  static void Describe(eng::Fields<WinPopup>& f);

 private:
  // The picture is written: the player gets a copy and is told where it is.
  void OnShareSaved(std::string path);
  // Fades the screen and runs `covered` at the covered moment.
  void Leave(void (WinPopup::*covered)());
  void NextLevelCovered();
  void ReplayCovered();
  void HomeCovered();
  void SelectLevelCovered();

  int m_wonLevel = 0;  // the level the popup shows; progress has moved on when it opened
};

}  // namespace game
