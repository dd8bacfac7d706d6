/*
 * Hands each entry in turn to the header's single-object switch.
 */
#include "game/foundation/object_switch.h"

namespace game {

void SetAllActive(const ObjectList& objects, bool active) {
  for (const auto& object : objects) SetActiveIfSet(object, active);
}

}  // namespace game
