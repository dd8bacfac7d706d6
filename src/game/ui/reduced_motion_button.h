#pragma once
// The settings group's reduced-motion switch: on, the screens cut where they would swoop (no
// pop-ins, unfolds or glides) and keep their fades. The switch is stored; the button shows it,
// lit while the screens move.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"

namespace eng::ui {
class Image;
}

namespace game {

class ReducedMotionButton final : public eng::Component {
 public:
  eng::Handle<eng::ui::Image> image;
  std::shared_ptr<eng::Sprite> motionSprite;   // full motion
  std::shared_ptr<eng::Sprite> reducedSprite;  // reduced motion

  void OnReducedMotionButtonClick();
  void UpdateState();

  void OnEnable() override;

  static void Describe(eng::Fields<ReducedMotionButton>& f);
};

}  // namespace game
