#pragma once
// The win fireworks: particle systems played together from two emitters that stand wider apart
// on a wide screen.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"

namespace eng {
class ParticleSystem;
class Transform;
}  // namespace eng

namespace game {

class EffectComplete final : public eng::Component {
 public:
  std::vector<eng::Handle<eng::ParticleSystem>> listParticles;
  eng::Handle<eng::Transform> fxLeft;
  eng::Handle<eng::Transform> fxRight;
  float largeScreenPos = 0;  // world units from the centre, used when the aspect is above 1

  void Start() override;
  void PlayEffect();

  static void Describe(eng::Fields<EffectComplete>& f);
};

}  // namespace game
