#pragma once
// Each time its object is enabled, lines it up with a target: its world x becomes the target's
// world x (direction X) or the target's world y (direction Y); its y is never changed. It can also
// take the facing of the target's horizontal scale.
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "game/core/link/change_direction.h"

namespace eng {
class Transform;
}  // namespace eng

namespace game {

class MoveObj final : public eng::Component {
 public:
  eng::Handle<eng::Transform> targetTrans;
  ChangeDirection direction = ChangeDirection::X;
  bool flipDirection = false;

  void OnEnable() override;

  static void Describe(eng::Fields<MoveObj>& f);
};

}  // namespace game
