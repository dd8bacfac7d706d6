/*
 * Copies one world coordinate of the target into the object's x on each enable, then its facing if
 * asked. Without a target it logs an error and changes nothing.
 */
#include "game/objects/gameplay/movers/move_obj.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace game {

void MoveObj::OnEnable() {
  eng::Transform* target = targetTrans.Get();
  if (!target) {
    eng::Log::Error("MoveObj: \"" + transform().Path() + "\" has no targetTrans to line up with");
    return;
  }
  const eng::Vector3 to = target->position();
  eng::Vector3 here = transform().position();
  // Direction Y puts the target's height into x: the object moves sideways, never up or down.
  here.x = direction == ChangeDirection::Y ? to.y : to.x;
  transform().SetPosition(here);
  if (flipDirection) {
    eng::Vector3 s = transform().localScale();
    // Only the sign comes from the target: an own x of 2 and a target x of -0.5 give -2. A target
    // x of 0 counts as negative.
    s.x = target->localScale().x > 0 ? std::abs(s.x) : -std::abs(s.x);
    transform().SetLocalScale(s);
  }
}

void MoveObj::Describe(eng::Fields<MoveObj>& f) {
  f.Field("targetTrans", &MoveObj::targetTrans)
      .Field("direction", &MoveObj::direction)
      .Field("flipDirection", &MoveObj::flipDirection);
}

}  // namespace game
