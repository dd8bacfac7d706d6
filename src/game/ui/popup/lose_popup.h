#pragma once
// The popup after a lost level: an encouragement line, the level shrunk into its frame, and the
// buttons replay, skip by video, home and level list. The skip cannot start in the first second.
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "game/ui/base_screen.h"

namespace eng {
class GameObject;
class Transform;
namespace ui {
class Button;
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace eng

namespace game {

class LosePopup final : public BaseScreen {
 public:
  static constexpr float kFadeSeconds = 0.5f;
  static constexpr float kRateCheckDelay = 0.25f;
  static constexpr float kCrossAdsDelay = 0.25f;
  static constexpr float kNextButtonDelay = 1;

  eng::Handle<eng::ui::CanvasGroup> container;
  eng::Handle<eng::GameObject> levelPlay;  // holder of the level in play
  eng::Handle<eng::ui::RectTransform> levelFrame;  // fitted around the shrunken level
  eng::Handle<eng::ui::Text> tittleText;
  eng::Handle<eng::ui::Button> buttonNext;              // skips the lost level by video
  std::vector<eng::Handle<eng::Transform>> listButton;  // each with a "Display" tween animation
  std::vector<std::string> tittleRandoms{"Try harder next time", "Don't give up",
                                         "You're almost got it", "Go on, you can do it!",
                                         "Do it again!",         "Just a little harder"};

  void OnOpen() override;
  void OnClose() override;

  void OnClickReplayLevel();
  void OnClickNextLevel();
  void OnClickHome();
  void OnClickSelectLevel();
  // Goes on after a skip: the following level, or the level list after the last one.
  void FixNext();

  // The reward of the skip video: the lost level counts as passed (never the last level as
  // finished) and play goes on after a fade.
  void OnSkipVideoCompleted();

  static void Describe(eng::Fields<LosePopup>& f);

 private:
  // Fades the screen and runs `covered` at the covered moment.
  void Leave(void (LosePopup::*covered)());
  void ReplayCovered();
  void HomeCovered();
  void SelectLevelCovered();
  void SkipCovered();
  void EnableNext();
};

}  // namespace game
