/*
 * Flips the stored tap-to-aim setting on a click and redraws the icon from it. The component keeps
 * no copy of the flag, so UpdateState can be called at any time and gives the same result for the
 * same setting.
 */
#include "game/ui/tap_to_aim_button.h"

#include "engine/ui/image.h"
#include "game/settings/section_settings.h"

namespace game {

void TapToAimButton::OnTapToAimButtonClick() {
  SectionSettings::SetTapToAim(!SectionSettings::TapToAim());
  UpdateState();
}

void TapToAimButton::UpdateState() {
  if (eng::ui::Image* icon = image.Get()) icon->sprite = SectionSettings::TapToAim() ? enableSprite : disableSprite;
}

// The setting may have changed while the button was inactive, so the icon is redrawn on each
// enable.
void TapToAimButton::OnEnable() { UpdateState(); }

void TapToAimButton::Describe(eng::Fields<TapToAimButton>& f) {
  f.Field("image", &TapToAimButton::image)
      .Field("enableSprite", &TapToAimButton::enableSprite)
      .Field("disableSprite", &TapToAimButton::disableSprite)
      .Method("OnTapToAimButtonClick", &TapToAimButton::OnTapToAimButtonClick);
}

}  // namespace game
