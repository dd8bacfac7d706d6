/*
 * Drives a trap part from Update, with delayed calls timing the pauses. Start schedules
 * BeginTravel, which picks the moving part and the first goal. Update carries the part there, then
 * Reverse swaps the goal, clears contacMove and schedules EndPause, which sets it again for the
 * next leg.
 */
#include "game/objects/gameplay/movers/move_trap.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/foundation/task_util.h"
#include "game/objects/gameplay/current_level.h"
#include "game/foundation/object_switch.h"

namespace game {

void MoveTrap::Start() {
  TaskUtil::DelayCall(*this, &MoveTrap::BeginTravel, timeDelay);
}

void MoveTrap::BeginTravel() {
  // A trap that only spins leaves here, so it needs an authored trapMove: Update returns without
  // one.
  if (!contacMove) return;
  if (!trapMove) {
    if (transform().childCount() == 0) {
      eng::Log::Error("MoveTrap: \"" + transform().Path() +
                      "\" has no trapMove and no child to move");
      return;
    }
    trapMove = transform().GetChild(0);
  }
  dir = 1;
  target = pos2;
  SetActiveIfSet(traffiLight, true);
}

void MoveTrap::Update() {
  eng::Transform* moving = trapMove.Get();
  if (!moving || CurrentLevelFinished()) return;
  const float dt = eng::Time::deltaTime();
  // Comes before the contacMove check, so the spin goes on during end pauses, already in the new
  // direction. A speed of 2 with dir -1 turns at -500 degrees per second.
  if (contacRotate) {
    eng::Transform* spinning = trapRotate ? trapRotate.Get() : moving;
    spinning->SetLocalRotation(spinning->localRotation() +
                               dt * speed * static_cast<float>(dir) * kSpinRate);
  }
  eng::Transform* goal = target.Get();
  if (!contacMove || !goal) return;
  const eng::Vector2 to = goal->position().xy();
  const eng::Vector2 next = eng::math::MoveTowards(moving->position().xy(), to, speed * dt);
  moving->SetPosition({next.x, next.y, 0});
  if (eng::Vector2::Distance(next, to) <= kArriveDistance) Reverse();
}

void MoveTrap::Reverse() {
  SetActiveIfSet(traffiLight, false);
  // Without this, Update would set off for the new goal in the next frame, with no pause.
  contacMove = false;
  if (target == pos1) {
    target = pos2;
    dir = 1;
  } else {
    target = pos1;
    dir = -1;
  }
  if (eng::Transform* mirrored = objectScale.Get(); mirrored && contacScale) {
    const eng::Vector3 s = mirrored->localScale();
    mirrored->SetLocalScale({-s.x, s.y, 0});
  }
  TaskUtil::DelayCall(*this, &MoveTrap::EndPause, timeDelay);
}

void MoveTrap::EndPause() {
  SetActiveIfSet(traffiLight, true);
  contacMove = true;
}

void MoveTrap::Describe(eng::Fields<MoveTrap>& f) {
  f.Field("pos1", &MoveTrap::pos1)
      .Field("pos2", &MoveTrap::pos2)
      .Field("target", &MoveTrap::target)
      .Field("speed", &MoveTrap::speed)
      .Field("timeDelay", &MoveTrap::timeDelay)
      .Field("trapMove", &MoveTrap::trapMove)
      .Field("trapRotate", &MoveTrap::trapRotate)
      .Field("contacRotate", &MoveTrap::contacRotate)
      .Field("contacMove", &MoveTrap::contacMove)
      .Field("contacScale", &MoveTrap::contacScale)
      .Field("objectScale", &MoveTrap::objectScale)
      .Field("dir", &MoveTrap::dir)
      .Field("traffiLight", &MoveTrap::traffiLight);
}

}  // namespace game
