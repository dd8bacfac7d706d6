#pragma once
// Every scene object and component is an Object with a slot in one registry, so references kept
// across frames can be generation-checked handles that resolve to nothing once the object is gone.
#include <cstdint>
#include <type_traits>

namespace eng {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint32_t SlotIndex() const { return m_slot; }
  uint32_t SlotGeneration() const { return m_generation; }

  // Resolves a slot to its live object, or null when the object behind it has been deleted.
  static Object* Resolve(uint32_t slot, uint32_t generation);

 private:
  uint32_t m_slot;
  uint32_t m_generation;
};

// A reference to an Object that is safe to keep across frames. Resolve it every time it is used;
// it yields null once the object has been deleted (after the end-of-frame destroy flush).
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}  // NOLINT: a null handle reads naturally as nullptr
  Handle(T* object) {        // NOLINT: taking a handle of a live object is the common case
    if (object) {
      m_slot = object->SlotIndex();
      m_generation = object->SlotGeneration();
    }
  }
  template <class U>
    requires std::is_base_of_v<T, U>
  Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.Get())) {}  // NOLINT

  T* Get() const {
    if (m_slot == 0) return nullptr;
    return static_cast<T*>(Object::Resolve(m_slot, m_generation));
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsNull() const { return m_slot == 0; }

  friend bool operator==(const Handle& a, const Handle& b) {
    return a.m_slot == b.m_slot && a.m_generation == b.m_generation;
  }

 private:
  uint32_t m_slot = 0;  // slot 0 is never used: it marks the null handle
  uint32_t m_generation = 0;
};

}  // namespace eng
