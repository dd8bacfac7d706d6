#pragma once
// Showing and hiding authored lists of scene objects.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace game {

using ObjectList = std::vector<eng::Handle<eng::GameObject>>;

// Activates or deactivates every entry; unset entries and objects that are gone are skipped.
void SetAllActive(const ObjectList& objects, bool active);
// The same for one reference.
void SetActiveIfSet(const eng::Handle<eng::GameObject>& object, bool active);

}  // namespace game
