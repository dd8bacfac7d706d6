#pragma once
// The settings group's tap-to-aim switch: a tap on a link target aims at it and a second tap
// fires. The switch is stored; the button shows its state.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"

namespace eng::ui {
class Image;
}

namespace game {

class TapToAimButton final : public eng::Component {
 public:
  eng::Handle<eng::ui::Image> image;
  std::shared_ptr<eng::Sprite> enableSprite;
  std::shared_ptr<eng::Sprite> disableSprite;

  void OnTapToAimButtonClick();
  void UpdateState();

  void OnEnable() override;

  static void Describe(eng::Fields<TapToAimButton>& f);
};

}  // namespace game
