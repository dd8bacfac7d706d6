/*
 * Sets the active state of one object or a whole list, resolving each handle just before its use.
 */
#include "game/objects/gameplay/object_switch.h"

namespace game {

void SetActiveIfSet(const eng::Handle<eng::GameObject>& object, bool active) {
  if (eng::GameObject* go = object.Get()) go->SetActive(active);
}

void SetAllActive(const ObjectList& objects, bool active) {
  for (const auto& object : objects) SetActiveIfSet(object, active);
}

}  // namespace game
