/*
 * Copies the target's world position once per enable; without a target it logs an error and leaves
 * the object where it is.
 */
#include "game/objects/gameplay/movers/follow_obj.h"

#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace game {

void FollowObj::OnEnable() {
  eng::Transform* to = target.Get();
  if (!to) {
    eng::Log::Error("FollowObj: \"" + transform().Path() + "\" has no target to stand on");
    return;
  }
  transform().SetPosition(to->position());
}

void FollowObj::Describe(eng::Fields<FollowObj>& f) {
  f.Field("target", &FollowObj::target);
}

}  // namespace game
