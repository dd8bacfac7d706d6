/*
 * Shows a row of stars and turns the tapped one into one of two outcomes. A high rating reveals
 * the rate button, which records the rating and opens the rating page through the bridge; a low
 * one closes the popup after a delay. Opening and closing both snap the buttons to zero scale,
 * since their tweens may still be waiting or running. The pending low-rating close is kept in a
 * member so that another tap can cancel it.
 */
#include "game/ui/rate/rate_popup.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/motion.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "game/foundation/task_util.h"
#include "game/services/bridge.h"
#include "game/ui/rate/rate_controller.h"
#include "game/ui/ui_controller.h"

namespace game {
namespace {

constexpr float kRateButtonScale = 1.25f;
constexpr size_t kLastLowStar = 2;  // stars 1 to 3 (indexes 0 to 2) are a low rating

// Snaps to `scale`, dropping any tween still driving it: a reveal that has not started yet
// would otherwise show the button after the panel closed.
void SnapScale(const eng::Handle<eng::GameObject>& object, float scale) {
  if (eng::GameObject* go = object.Get()) {
    eng::Tween::Kill(go->transform());
    go->transform().SetLocalScale({scale, scale, scale});
  }
}

}  // namespace

void RatePopup::Awake() {
  // Each listener holds its own star's handle and passes the image on, so one handler serves the
  // whole row. Empty entries and stars without a button are skipped.
  for (const eng::Handle<eng::ui::Image>& star : starButtons)
    if (eng::ui::Button* button = star ? star->GetComponent<eng::ui::Button>() : nullptr)
      button->AddListener(*this, [this, star] {
        if (eng::ui::Image* image = star.Get()) OnStarClicked(*image);
      });
}

void RatePopup::OnOpen() {
  // The stars and buttons are reset before the base class opens the screen, so the last visit's
  // rating does not show.
  SetAllStars(starOff);
  SnapScale(btnX, 0);
  SnapScale(btnRate, 0);
  BaseScreen::OnOpen();
  if (eng::GameObject* panel = container.Get())
    eng::DoScale(panel->transform(), 1, eng::Motion::Seconds(kOpenSeconds)).SetEase(eng::Ease::OutBack);
  // The close button starts at zero scale and grows only after kCloseButtonDelay.
  if (eng::GameObject* close = btnX.Get())
    eng::DoScale(close->transform(), 1, eng::Motion::Seconds(kRevealSeconds)).SetDelay(kCloseButtonDelay);
  if (UIController* ui = UIController::instance.Get()) ui->FadeInPanel();
}

void RatePopup::OnStarClicked(eng::ui::Image& star) {
  // Cancels the close that an earlier low tap scheduled: tapping the second star and then the
  // fourth in time keeps the popup open.
  eng::StopSequence(m_lowRatingClose);
  SetAllStars(starOff);
  for (size_t i = 0; i < starButtons.size(); ++i) {
    eng::ui::Image* image = starButtons[i].Get();
    if (!image) continue;
    // Lights every star up to and including the tapped one. Tapping the fourth lights indexes 0 to
    // 3, and 3 > kLastLowStar brings up the rate button; tapping the second lights 0 and 1 and
    // schedules the close.
    image->sprite = starOn;
    if (image != &star) continue;
    if (i > kLastLowStar) {
      if (eng::GameObject* rate = btnRate.Get())
        eng::DoScale(rate->transform(), kRateButtonScale, eng::Motion::Seconds(kRevealSeconds));
    } else {
      // Nothing is stored: the next checkpoint asks again.
      m_lowRatingClose = TaskUtil::Delay(
          *this,
          [self = eng::Handle<RatePopup>(this)] {
            if (RatePopup* popup = self.Get()) popup->OnClose();
          },
          kLowRatingCloseDelay);
    }
    return;
  }
}

void RatePopup::OnRateButtonClick() {
  // Recorded before the bridge is looked up, so the press ends further prompts even when there is
  // no bridge.
  RateController::SetHasRate(true);
  if (Bridge* bridge = Bridge::Instance()) bridge->OpenRate();
  OnClose();
}

void RatePopup::OnClose() {
  // Undoes the FadeInPanel of OnOpen; the two calls belong together.
  if (UIController* ui = UIController::instance.Get()) ui->FadeOutPanel();
  SnapScale(btnX, 0);
  SnapScale(btnRate, 0);
  // Also stops an opening tween still under way, and leaves the panel at zero for the next OnOpen
  // to grow.
  SnapScale(container, 0);
  BaseScreen::OnClose();
}

// Used with starOff to clear the row, both on opening and before a new tap is drawn.
void RatePopup::SetAllStars(const std::shared_ptr<eng::Sprite>& sprite) {
  for (const eng::Handle<eng::ui::Image>& star : starButtons)
    if (eng::ui::Image* image = star.Get()) image->sprite = sprite;
}

void RatePopup::Describe(eng::Fields<RatePopup>& f) {
  f.Field("container", &RatePopup::container)
      .Field("btnX", &RatePopup::btnX)
      .Field("starButtons", &RatePopup::starButtons)
      .Field("starOn", &RatePopup::starOn)
      .Field("starOff", &RatePopup::starOff)
      .Field("btnRate", &RatePopup::btnRate)
      .Method("OnOpen", &RatePopup::OnOpen)
      .Method("Show", &RatePopup::Show)
      .Method("OnClose", &RatePopup::OnClose)
      .Method("OnRateButtonClick", &RatePopup::OnRateButtonClick);
}

}  // namespace game
