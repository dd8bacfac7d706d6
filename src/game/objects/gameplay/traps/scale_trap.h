#pragma once
// Pops a part in and out: every loopTime seconds it tweens the part from nothing to scaleVec, or
// from any other size to nothing. It keeps working after a loss and freezes after a win.
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class Transform;
}  // namespace eng

namespace game {

class ScaleTrap final : public eng::Component {
 public:
  static constexpr float kTweenTime = 0.2f;  // seconds of one change of size
  static constexpr float kZeroSqrSize = 1e-10f;

  float loopTime = 3;  // seconds between two changes of size
  eng::Handle<eng::Transform> objScale;
  eng::Vector2 scaleVec;  // the popped-out size
  float time = 0;         // run-time: seconds since the last change

  void Update() override;

  static void Describe(eng::Fields<ScaleTrap>& f);
};

}  // namespace game
