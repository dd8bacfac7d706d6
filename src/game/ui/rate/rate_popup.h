#pragma once
// The star panel: one to five stars; four or five reveal the rate button, which opens the store
// page and ends all further prompts; one to three close the panel quietly.
#include <memory>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/tasks/sequence_runner.h"
#include "game/ui/base_screen.h"

namespace eng {
class GameObject;
namespace ui {
class Image;
}  // namespace ui
}  // namespace eng

namespace game {

class RatePopup final : public BaseScreen {
 public:
  static constexpr float kOpenSeconds = 0.5f;
  static constexpr float kCloseButtonDelay = 1;
  static constexpr float kRevealSeconds = 0.25f;  // of the close and rate buttons
  static constexpr float kLowRatingCloseDelay = 0.3f;

  eng::Handle<eng::GameObject> container;  // the panel, scaled from 0 to 1 on opening
  eng::Handle<eng::GameObject> btnX;
  // From one star to five; a click on the button of a star's object calls OnStarClicked.
  std::vector<eng::Handle<eng::ui::Image>> starButtons;
  std::shared_ptr<eng::Sprite> starOn;
  std::shared_ptr<eng::Sprite> starOff;
  eng::Handle<eng::GameObject> btnRate;

  void OnOpen() override;
  void Show() { OnOpen(); }
  void OnClose() override;
  // Lights the stars up to `star`. An image that is not a star lights all five, and no more.
  // A tap within the low rating's close delay replaces that choice.
  void OnStarClicked(eng::ui::Image& star);
  void OnRateButtonClick();

  void Awake() override;

  static void Describe(eng::Fields<RatePopup>& f);

 private:
  void SetAllStars(const std::shared_ptr<eng::Sprite>& sprite);

  eng::SequenceHandle m_lowRatingClose;  // a later tap replaces the choice, so it stops this
};

}  // namespace game
