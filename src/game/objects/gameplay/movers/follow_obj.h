#pragma once
// Each time its object is enabled, puts it on the target's world position (all three
// coordinates). It does not follow the target afterwards.
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"

namespace eng {
class Transform;
}  // namespace eng

namespace game {

class FollowObj final : public eng::Component {
 public:
  eng::Handle<eng::Transform> target;

  void OnEnable() override;

  static void Describe(eng::Fields<FollowObj>& f);
};

}  // namespace game
