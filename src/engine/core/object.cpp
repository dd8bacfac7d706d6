#include "engine/core/object.h"

#include <cassert>
#include <vector>

namespace eng {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 0;
};

// Main thread only, like the whole object model.
struct Registry {
  std::vector<Slot> slots{Slot{}};  // slot 0 reserved for null handles
  std::vector<uint32_t> free;
};

Registry& Slots() {
  static Registry registry;
  return registry;
}

}  // namespace

Object::Object() {
  Registry& r = Slots();
  if (r.free.empty()) {
    m_slot = static_cast<uint32_t>(r.slots.size());
    r.slots.push_back({});
  } else {
    m_slot = r.free.back();
    r.free.pop_back();
  }
  Slot& s = r.slots[m_slot];
  s.object = this;
  m_generation = ++s.generation;
}

Object::~Object() {
  Registry& r = Slots();
  Slot& s = r.slots[m_slot];
  assert(s.object == this && "object slot corrupted: objects must not be copied or moved");
  s.object = nullptr;
  ++s.generation;  // every handle to the old occupant now misses
  r.free.push_back(m_slot);
}

Object* Object::Resolve(uint32_t slot, uint32_t generation) {
  const Registry& r = Slots();
  if (slot >= r.slots.size()) return nullptr;
  const Slot& s = r.slots[slot];
  return s.generation == generation ? s.object : nullptr;
}

}  // namespace eng
