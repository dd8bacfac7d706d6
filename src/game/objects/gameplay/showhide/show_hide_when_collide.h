#pragma once
// Each time the character's collider begins to touch its trigger, shows one list and then hides
// another, at once. There is no once-only guard: every new contact does it again.
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "game/foundation/object_switch.h"

namespace game {

class ShowHideWhenCollide final : public eng::Component {
 public:
  ObjectList showObjs;
  ObjectList hideObjs;

  void OnTriggerEnter2D(eng::Collider2D& other) override;

  static void Describe(eng::Fields<ShowHideWhenCollide>& f);
};

}  // namespace game
