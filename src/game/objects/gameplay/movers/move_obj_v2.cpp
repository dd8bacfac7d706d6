/*
 * Moves an object between two local points with sequences hosted by the component itself. Start
 * turns the authored offsets into local positions and schedules StartMovement, which launches the
 * Yoyo or the Restart loop; both use MoveObject for each leg. A pause stops the running sequence
 * outright, so all that a resume has to go by is the object's position and isMoveToPos1.
 * movementSequence holds the current movement, and the pause and resume handlers check it before
 * they act.
 */
#include "game/objects/gameplay/movers/move_obj_v2.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/foundation/callback.h"
#include "game/foundation/event_dispacher.h"
#include "game/foundation/event_name.h"
#include "game/foundation/task_util.h"

namespace game {

void MoveObjV2::Start() {
  if (stopWhenPlayerFly) {
    EventDispacher<>::AddListener(EventName::On_PauseMove,
                                  Callback<>::Bind(this, &MoveObjV2::PauseMovement));
    EventDispacher<>::AddListener(EventName::On_ResumeMove,
                                  Callback<>::Bind(this, &MoveObjV2::ResumeMovement));
  }
  if (stopWhenGameFinish)
    EventDispacher<>::AddListener(EventName::GameFinish,
                                  Callback<>::Bind(this, &MoveObjV2::PauseMovement));

  const eng::Vector3 start = transform().localPosition();
  // The points are changed in place, so this must run only once. With a start of (3, 1, 0),
  // offsets (-1, 0, 0) and (2, 0, 0) become (2, 1, 0) and (5, 1, 0). The object is put on pos1 at
  // once, before the start delay.
  pos1 += start;
  pos2 += start;
  transform().SetLocalPosition(pos1);
  TaskUtil::Delay(
      *this,
      [self = eng::Handle<MoveObjV2>(this)] {
        if (MoveObjV2* m = self.Get()) m->StartMovement();
      },
      startDelay);
}

// RemoveListener matches by equality, so each Bind here has to name the same object and method as
// its counterpart in Start.
void MoveObjV2::OnDestroy() {
  // Whether or not Start registered them: removing a listener that is not there does nothing.
  EventDispacher<>::RemoveListener(EventName::On_PauseMove,
                                   Callback<>::Bind(this, &MoveObjV2::PauseMovement));
  EventDispacher<>::RemoveListener(EventName::On_ResumeMove,
                                   Callback<>::Bind(this, &MoveObjV2::ResumeMovement));
  EventDispacher<>::RemoveListener(EventName::GameFinish,
                                   Callback<>::Bind(this, &MoveObjV2::PauseMovement));
}

void MoveObjV2::StartMovement() {
  // From here on ResumeMovement may act; until now it has left the first movement to the delayed
  // call.
  m_movementStarted = true;
  switch (animationType) {
    case AnimationType::Restart:
      movementSequence = eng::StartSequence(*this, MoveObjectRestart(this));
      break;
    case AnimationType::Yoyo:
      movementSequence = eng::StartSequence(*this, MoveObjectYoyo(this));
      break;
  }
}

void MoveObjV2::PauseMovement() {
  // A second pause, such as GameFinish arriving while already paused, ends here.
  if (!movementSequence.IsRunning()) return;
  eng::StopSequence(movementSequence);
  movementSequence = {};
}

void MoveObjV2::ResumeMovement() {
  // Before the start delay has passed there is nothing to catch up with: the delayed start
  // begins the cycle, and a catch-up started now would run beside it.
  if (!m_movementStarted || movementSequence.IsRunning()) return;
  eng::Log::Info("MoveObjV2: \"" + transform().Path() + "\" resumes its movement");
  movementSequence = eng::StartSequence(*this, ContinueMoveObjectLoop(this));
}

void MoveObjV2::Flip() {
  const eng::Vector3 s = transform().localScale();
  switch (flip) {
    case FlipEnum::X:
      transform().SetLocalScale({-s.x, s.y, 0});
      break;
    case FlipEnum::Y:
      transform().SetLocalScale({s.x, -s.y, 0});
      break;
    case FlipEnum::Both:
      transform().SetLocalScale(-s);
      break;
  }
}

eng::Sequence MoveObjV2::MoveObject(eng::Handle<MoveObjV2> self, eng::Vector3 startPos,
                                    eng::Vector3 endPos) {
  // A zero speed gives an infinite time (the mover stays at startPos for ever) unless the points
  // coincide, which gives NaN; coinciding points at any speed end the leg without a frame's wait.
  const float totalTime = eng::Vector3::Distance(startPos, endPos) / self->moveSpeed;
  float elapsed = 0;
  // The position is computed from the elapsed time, not added up step by step. A distance of 6 at
  // speed 3 takes 2 seconds, and after 0.5 seconds the object is a quarter of the way along. The
  // time is fixed when the leg starts, so a later change of moveSpeed counts from the next leg.
  while (elapsed < totalTime) {
    self->transform().SetLocalPosition(
        eng::Vector3::Lerp(startPos, endPos, eng::math::Clamp01(elapsed / totalTime)));
    elapsed += eng::Time::deltaTime();
    co_await eng::NextFrame();
  }
  // The loop ends once elapsed reaches totalTime, without drawing that last step, so the exact end
  // point is set here.
  self->transform().SetLocalPosition(endPos);
}

eng::Sequence MoveObjV2::EndPointWait(eng::Handle<MoveObjV2> self) {
  co_await eng::WaitSeconds(self->delayBetweenMoves * 0.5f);
  if (self->flipWhenReturn) self->Flip();
  co_await eng::WaitSeconds(self->delayBetweenMoves * 0.5f);
}

eng::Sequence MoveObjV2::MoveObjectYoyo(eng::Handle<MoveObjV2> self) {
  while (true) {
    // Set before the leg starts, because a pause may cut the leg short and the resume then reads
    // the direction from this flag.
    self->isMoveToPos1 = false;
    co_await MoveObject(self, self->pos1, self->pos2);
    co_await EndPointWait(self);
    self->isMoveToPos1 = true;
    co_await MoveObject(self, self->pos2, self->pos1);
    co_await EndPointWait(self);
  }
}

eng::Sequence MoveObjV2::MoveObjectRestart(eng::Handle<MoveObjV2> self) {
  while (true) {
    // Stays false for the whole cycle, so a paused Restart mover first finishes its way to pos2.
    self->isMoveToPos1 = false;
    co_await MoveObject(self, self->pos1,
                        self->pos2);  // its first frame puts the object back at pos1
    co_await eng::WaitSeconds(self->delayBetweenMoves);
  }
}

// The Yoyo loop starts with the leg from pos1 to pos2, so both branches must end at pos1. Heading
// for pos1, the rest of that leg is enough; heading for pos2, the full way back is added. The new
// loop's handle is stored in movementSequence so that the next pause stops that loop.
eng::Sequence MoveObjV2::ContinueMoveObjectLoop(eng::Handle<MoveObjV2> self) {
  const eng::Vector3 here = self->transform().localPosition();
  if (self->isMoveToPos1) {
    co_await MoveObject(self, here, self->pos1);
    co_await EndPointWait(self);
  } else {
    co_await MoveObject(self, here, self->pos2);
    co_await EndPointWait(self);
    self->isMoveToPos1 = true;
    co_await MoveObject(self, self->pos2, self->pos1);
    co_await EndPointWait(self);
  }
  // Whatever the authored cycle, a mover that has been paused goes on in the Yoyo cycle.
  self->movementSequence = eng::StartSequence(*self, MoveObjectYoyo(self));
}

void MoveObjV2::Describe(eng::Fields<MoveObjV2>& f) {
  f.Field("startDelay", &MoveObjV2::startDelay)
      .Field("pos1", &MoveObjV2::pos1)
      .Field("pos2", &MoveObjV2::pos2)
      .Field("moveSpeed", &MoveObjV2::moveSpeed)
      .Field("delayBetweenMoves", &MoveObjV2::delayBetweenMoves)
      .Field("animationType", &MoveObjV2::animationType)
      .Field("flipWhenReturn", &MoveObjV2::flipWhenReturn)
      .Field("flip", &MoveObjV2::flip)
      .Field("stopWhenPlayerFly", &MoveObjV2::stopWhenPlayerFly)
      .Field("stopWhenGameFinish", &MoveObjV2::stopWhenGameFinish)
      .Field("isMoveToPos1", &MoveObjV2::isMoveToPos1)
      .Method("PauseMovement", &MoveObjV2::PauseMovement)
      .Method("ResumeMovement", &MoveObjV2::ResumeMovement);
}

}  // namespace game
