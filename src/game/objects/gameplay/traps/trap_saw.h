#pragma once
// A trap that acts on a physical collision with an object of a given tag (see OutcomeTrap). It
// does not look at the level's blockLevel: a contact after another trap has blocked the level
// still shows, hides and schedules its outcome.
#include <string>

#include "game/objects/gameplay/traps/outcome_trap.h"

namespace game {

class TrapSaw final : public OutcomeTrap {
 public:
  static constexpr float kOutcomeDelay = 0.1f;  // seconds from the contact to DoLose / DoWin

  std::string collisionTag;  // the tag of the object whose collision counts

  void OnCollisionEnter2D(eng::Collision2D& collision) override;

  static void Describe(eng::Fields<TrapSaw>& f);
};

}  // namespace game
