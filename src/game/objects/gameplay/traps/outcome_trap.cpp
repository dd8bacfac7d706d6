/*
 * Carries out a contact that a derived trap has accepted. Hit marks the trap, schedules the hiding
 * and showing of its lists, then blocks the level and schedules the loss or win. The list steps
 * look the trap up again when they run, while the outcome step needs only the game controller.
 */
#include "game/objects/gameplay/traps/outcome_trap.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/core/game_controller/game_controller.h"
#include "game/core/level/level.h"
#include "game/foundation/task_util.h"

namespace game {

namespace {

// The trap while it still exists, and not once it has been marked for destruction.
OutcomeTrap* Live(const eng::Handle<OutcomeTrap>& trap) {
  OutcomeTrap* t = trap.Get();
  return t && !t->IsDestroyed() ? t : nullptr;
}

// The list is passed as a member pointer and read when the step runs, so changes made to it during
// the delay count.
void ShowOrHideLater(GameController& gc, eng::Handle<OutcomeTrap> trap,
                     ObjectList OutcomeTrap::*list, bool active, float seconds) {
  TaskUtil::Delay(
      gc,
      [trap, list, active] {
        if (OutcomeTrap* t = Live(trap)) SetAllActive(t->*list, active);
      },
      seconds);
}

}  // namespace

void OutcomeTrap::Hit(float loseDelay, float winDelay) {
  GameController* gc = GameController::instance.Get();
  if (!gc) {
    eng::Log::Error("trap: \"" + transform().Path() +
                    "\" was touched with no game controller; ignored");
    return;
  }
  // Set only after the controller check, so an ignored contact does not use up the trap.
  hit = true;
  ShowOrHideLater(*gc, this, &OutcomeTrap::objOffs, false, delayOff);
  ShowOrHideLater(*gc, this, &OutcomeTrap::objShows, true, delayShow);

  Level* level = gc->currentLevel.Get();
  // The loss is tested first, so a trap with both flags loses. With neither flag, only the lists
  // change and the level stays unblocked.
  if (isLose) {
    if (level) {
      // Blocked at once, not after loseDelay: a TargetEffect touched during the wait then ignores
      // the contact.
      level->blockLevel = true;
      if (level->isFly) level->StopFlying();  // caught in flight: the character stops here
    }
    TaskUtil::DelayCall(*gc, &GameController::DoLose, loseDelay);
  } else if (isWin) {
    if (level) level->blockLevel = true;
    TaskUtil::DelayCall(*gc, &GameController::DoWin, winDelay);
  }
}

void OutcomeTrap::Describe(eng::Fields<OutcomeTrap>& f) {
  f.Field("isLose", &OutcomeTrap::isLose)
      .Field("isWin", &OutcomeTrap::isWin)
      .Field("delayShow", &OutcomeTrap::delayShow)
      .Field("delayOff", &OutcomeTrap::delayOff)
      .Field("objShows", &OutcomeTrap::objShows)
      .Field("objOffs", &OutcomeTrap::objOffs)
      .Field("hit", &OutcomeTrap::hit);
}

}  // namespace game
