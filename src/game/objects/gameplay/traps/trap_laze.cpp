/*
 * Feeds both trigger callbacks into Switch, with true on entry and false on exit, so a matching
 * contact leaves the two lists in opposite states. Until the first one they keep the states they
 * were authored with.
 */
#include "game/objects/gameplay/traps/trap_laze.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"

namespace game {

void Trap_Laze::OnTriggerEnter2D(eng::Collider2D& other) {
  Switch(other, true);
}

void Trap_Laze::OnTriggerExit2D(eng::Collider2D& other) {
  Switch(other, false);
}

void Trap_Laze::Switch(const eng::Collider2D& other, bool touched) {
  if (!other.gameObject().CompareTag(colTag)) return;
  SetAllActive(objShows, touched);
  SetAllActive(objOffs, !touched);
}

void Trap_Laze::Describe(eng::Fields<Trap_Laze>& f) {
  f.Field("colTag", &Trap_Laze::colTag)
      .Field("objShows", &Trap_Laze::objShows)
      .Field("objOffs", &Trap_Laze::objOffs);
}

}  // namespace game
