#pragma once
// Code-side listeners of a UI notice, each kept with an owner: a listener whose owner has been
// destroyed is skipped, never called, and dropped at the next Add.
#include <functional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace eng::ui {

template <class... Args>
class Listeners {
 public:
  void Add(Object& owner, std::function<void(Args...)> listener) {
    std::erase_if(m_entries, [](const Entry& e) { return Gone(e.owner.Get()); });
    m_entries.push_back({&owner, std::move(listener)});
  }
  void Remove(Object& owner) {
    Handle<Object> h(&owner);
    std::erase_if(m_entries, [&](const Entry& e) { return e.owner == h; });
  }
  void Invoke(Args... args) const {
    // Walk rule: a snapshot, so a listener may add or remove listeners; one removed during the
    // walk is still called in it unless its owner is destroyed by then.
    std::vector<Entry> snapshot = m_entries;
    for (const Entry& e : snapshot)
      if (!Gone(e.owner.Get())) e.call(args...);
  }

 private:
  struct Entry {
    Handle<Object> owner;
    std::function<void(Args...)> call;
  };
  // Deleted, or marked by Destroy and waiting for the end of the frame.
  static bool Gone(Object* o) {
    if (!o) return true;
    if (auto* c = dynamic_cast<Component*>(o)) return c->IsDestroyed();
    if (auto* g = dynamic_cast<GameObject*>(o)) return g->IsDestroyed();
    return false;
  }

  std::vector<Entry> m_entries;
};

}  // namespace eng::ui
