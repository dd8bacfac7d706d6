#pragma once
// Showing and hiding scene objects, and authored lists of them.
#include <type_traits>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace game {

using ObjectList = std::vector<eng::Handle<eng::GameObject>>;

// Activates or deactivates the object, or a component's object; unset or gone: skipped.
template <class T>
void SetActiveIfSet(const eng::Handle<T>& target, bool active) {
  T* t = target.Get();
  if (!t) return;
  if constexpr (std::is_same_v<T, eng::GameObject>)
    t->SetActive(active);
  else
    t->gameObject().SetActive(active);
}

// The same for every entry.
void SetAllActive(const ObjectList& objects, bool active);

}  // namespace game
