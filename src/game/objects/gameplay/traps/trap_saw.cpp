/*
 * Turns a matching collision into the inherited Hit, with the same 0.1 s for both of its delays.
 * Contacts are ignored once hit is set or the level has finished.
 */
#include "game/objects/gameplay/traps/trap_saw.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "game/objects/gameplay/current_level.h"

namespace game {

void TrapSaw::OnCollisionEnter2D(eng::Collision2D& collision) {
  if (!collision.gameObject().CompareTag(collisionTag) || hit || CurrentLevelFinished()) return;
  Hit(kOutcomeDelay, kOutcomeDelay);
}

void TrapSaw::Describe(eng::Fields<TrapSaw>& f) {
  f.Inherit<OutcomeTrap>().Field("collisionTag", &TrapSaw::collisionTag);
}

}  // namespace game
