#pragma once
// Holds its own object's skeletal animation still for a random 0 to 0.5 s after Start, so that
// copies of one animated object do not move in step.
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"

namespace eng {
class SkeletonAnimation;
}  // namespace eng

namespace game {

class DelayAnimation final : public eng::Component {
 public:
  static constexpr float kMaxDelay = 0.5f;  // seconds; the delay is uniform in [0, kMaxDelay]

  eng::Handle<eng::SkeletonAnimation> _animation;  // run-time: this object's, taken at Start

  void Start() override;

  static void Describe(eng::Fields<DelayAnimation>& f);
};

}  // namespace game
