/*
 * Update counts frame time and, at each loopTime, picks the tween's target from the part's present
 * scale.
 */
#include "game/objects/gameplay/traps/scale_trap.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "game/core/level/level.h"
#include "game/objects/gameplay/current_level.h"

namespace game {

void ScaleTrap::Update() {
  const Level* level = CurrentLevel();
  // A level marked both won and lost does not stop the trap.
  if (!level || (level->isWin && !level->isLose)) return;
  if (time >= loopTime) {
    if (eng::Transform* part = objScale.Get()) {
      const eng::Vector3 s = part->localScale();
      // A squared length absorbs tiny remainders: 0.000001 on each axis gives 3e-12, below 1e-10,
      // and counts as hidden.
      const bool hidden = s.x * s.x + s.y * s.y + s.z * s.z < kZeroSqrSize;
      eng::DoScale(*part, hidden ? eng::Vector3(scaleVec.x, scaleVec.y, 0) : eng::Vector3(),
                   kTweenTime);
    }
    time = 0;
  }
  time += eng::Time::deltaTime();
}

void ScaleTrap::Describe(eng::Fields<ScaleTrap>& f) {
  f.Field("loopTime", &ScaleTrap::loopTime)
      .Field("objScale", &ScaleTrap::objScale)
      .Field("scaleVec", &ScaleTrap::scaleVec)
      .Field("time", &ScaleTrap::time);
}

}  // namespace game
