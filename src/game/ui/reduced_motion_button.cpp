/*
 * Flips the stored reduced-motion setting on a press and picks the icon's sprite from it; the
 * component keeps no copy of its own, so each enable shows the value as it then stands.
 */
#include "game/ui/reduced_motion_button.h"

#include "engine/ui/image.h"
#include "game/settings/section_settings.h"

namespace game {

void ReducedMotionButton::OnReducedMotionButtonClick() {
  SectionSettings::SetReducedMotion(!SectionSettings::ReducedMotion());
  UpdateState();
}

void ReducedMotionButton::UpdateState() {
  // An unset image skips only the drawing: by then a press has already changed the setting.
  if (eng::ui::Image* icon = image.Get()) icon->sprite = SectionSettings::ReducedMotion() ? reducedSprite : motionSprite;
}

void ReducedMotionButton::OnEnable() { UpdateState(); }

void ReducedMotionButton::Describe(eng::Fields<ReducedMotionButton>& f) {
  f.Field("image", &ReducedMotionButton::image)
      .Field("motionSprite", &ReducedMotionButton::motionSprite)
      .Field("reducedSprite", &ReducedMotionButton::reducedSprite)
      .Method("OnReducedMotionButtonClick", &ReducedMotionButton::OnReducedMotionButtonClick);
}

}  // namespace game
