/*
 * Drives one icon button for either of two stored settings: the `setting` field selects which one
 * a press flips and which one the icon reads, and the stored value is the sole state.
 */
#include "game/ui/setting_switch.h"

#include "engine/ui/image.h"
#include "game/settings/section_settings.h"

namespace game {
namespace {

bool IsOn(SwitchSetting setting) {
  // Whatever is not TapToAim counts as reduced motion here and in Set, so a new enum member needs
  // a branch in both.
  return setting == SwitchSetting::TapToAim ? SectionSettings::TapToAim() : SectionSettings::ReducedMotion();
}

void Set(SwitchSetting setting, bool on) {
  if (setting == SwitchSetting::TapToAim) SectionSettings::SetTapToAim(on);
  else SectionSettings::SetReducedMotion(on);
}

}  // namespace

void SettingSwitch::OnSwitchClick() {
  Set(setting, !IsOn(setting));
  UpdateState();
}

void SettingSwitch::UpdateState() {
  if (eng::ui::Image* icon = image.Get()) icon->sprite = IsOn(setting) ? onSprite : offSprite;
}

void SettingSwitch::OnEnable() { UpdateState(); }

void SettingSwitch::Describe(eng::Fields<SettingSwitch>& f) {
  f.Field("setting", &SettingSwitch::setting)
      .Field("image", &SettingSwitch::image)
      .Field("onSprite", &SettingSwitch::onSprite)
      .Field("offSprite", &SettingSwitch::offSprite)
      .Method("OnSwitchClick", &SettingSwitch::OnSwitchClick);
}

}  // namespace game
