#pragma once
// A stored on/off switch of the settings group (tap to aim, reduced motion): a press flips the
// setting, and the icon shows it.
#include <memory>
#include <string_view>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"

namespace eng::ui {
class Image;
}

namespace game {

enum class SwitchSetting { TapToAim, ReducedMotion };

class SettingSwitch final : public eng::Component {
 public:
  SwitchSetting setting = SwitchSetting::TapToAim;
  eng::Handle<eng::ui::Image> image;
  std::shared_ptr<eng::Sprite> onSprite;
  std::shared_ptr<eng::Sprite> offSprite;

  void OnSwitchClick();
  void UpdateState();

  void OnEnable() override;

  static void Describe(eng::Fields<SettingSwitch>& f);
};

}  // namespace game

template <>
struct eng::EnumMembers<game::SwitchSetting> {
  static constexpr std::pair<game::SwitchSetting, std::string_view> kList[] = {
      {game::SwitchSetting::TapToAim, "TapToAim"}, {game::SwitchSetting::ReducedMotion, "ReducedMotion"}};
};
