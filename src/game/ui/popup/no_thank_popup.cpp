/*
 * Grows a panel to full size with the overshoot of an OutBack ease, and drops it to zero scale on
 * closing so that the next opening starts from nothing.
 */
#include "game/ui/popup/no_thank_popup.h"

#include "engine/core/game_object.h"
#include "engine/tween/motion.h"
#include "engine/tween/tween.h"

namespace game {

void NoThankPopup::OnOpen() {
  BaseScreen::OnOpen();
  if (eng::GameObject* panel = container.Get())
    eng::DoScale(panel->transform(), 1, eng::Motion::Seconds(kOpenSeconds)).SetEase(eng::Ease::OutBack);
}

void NoThankPopup::OnClose() {
  if (eng::GameObject* panel = container.Get()) {
    // A growth still under way would overwrite the zero scale set next.
    eng::Tween::Kill(panel->transform());
    panel->transform().SetLocalScale({0, 0, 0});
  }
  BaseScreen::OnClose();
}

void NoThankPopup::Describe(eng::Fields<NoThankPopup>& f) {
  f.Field("container", &NoThankPopup::container)
      .Method("OnOpen", &NoThankPopup::OnOpen)
      .Method("OnClose", &NoThankPopup::OnClose);
}

}  // namespace game
