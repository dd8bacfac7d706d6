#pragma once
// Swaps two lists of objects while something with the tag colTag touches its trigger. It keeps
// no count: the first contact that ends switches back, even if another one still touches.
#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "game/foundation/object_switch.h"

namespace game {

class Trap_Laze final : public eng::Component {
 public:
  std::string colTag;
  ObjectList objShows;  // shown while touched
  ObjectList objOffs;   // hidden while touched

  void OnTriggerEnter2D(eng::Collider2D& other) override;
  void OnTriggerExit2D(eng::Collider2D& other) override;

  static void Describe(eng::Fields<Trap_Laze>& f);

 private:
  void Switch(const eng::Collider2D& other, bool touched);
};

}  // namespace game
