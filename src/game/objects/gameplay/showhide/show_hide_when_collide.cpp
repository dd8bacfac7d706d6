/*
 * Switches two lists of objects when a collider whose object carries kCharactorTag enters the
 * trigger.
 */
#include "game/objects/gameplay/showhide/show_hide_when_collide.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "game/objects/gameplay/current_level.h"

namespace game {

void ShowHideWhenCollide::OnTriggerEnter2D(eng::Collider2D& other) {
  if (!other.gameObject().CompareTag(kCharactorTag)) return;
  SetAllActive(showObjs, true);
  // The order matters for an object in both lists: it ends up hidden.
  SetAllActive(hideObjs, false);
}

void ShowHideWhenCollide::Describe(eng::Fields<ShowHideWhenCollide>& f) {
  f.Field("showObjs", &ShowHideWhenCollide::showObjs)
      .Field("hideObjs", &ShowHideWhenCollide::hideObjs);
}

}  // namespace game
