#pragma once
// A callback bound to an owner and one of its member functions, kept as a handle so it can be
// stored across frames. Two callbacks are equal when owner and operation are equal, which is what
// lets a listener remove exactly the registration it made.
//
//   auto cb = game::Callback<eng::GameObject*>::Bind(this, &Highlight::OnHighlight);
//   auto done = game::Callback<>::Bind(&OnLoaded);  // a free function: no owner
#include <cassert>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

#include "engine/core/object.h"

namespace game {

namespace detail {
// The owner if it is still alive: null once it is deleted and also from the moment Destroy marks
// it (a Component or GameObject), so nothing is called on an object that is on its way out.
eng::Object* LiveOwner(const eng::Handle<eng::Object>& owner);
}  // namespace detail

template <class... Args>
class Callback {
 public:
  // `owner` must be non-null; it may be of a class derived from the one declaring `operation`.
  template <class Class>
  static Callback Bind(std::type_identity_t<Class>* owner, void (Class::*operation)(Args...)) {
    static_assert(std::is_base_of_v<eng::Object, Class>, "the owner must be an eng::Object");
    assert(owner && "bind a member function to a live owner; use Bind(function) for free ones");
    return Callback(&kMemberOps<Class>, owner, operation);
  }
  static Callback Bind(void (*function)(Args...)) {
    assert(function && "bind a function, not null");
    return Callback(&kFunctionOps, nullptr, function);
  }

  // Calls the operation, or does nothing when the owner has been destroyed.
  void operator()(Args... args) const {
    eng::Object* owner = nullptr;
    if (!m_owner.IsNull()) {
      owner = detail::LiveOwner(m_owner);
      if (!owner) return;
    }
    m_ops->call(owner, m_operation, std::forward<Args>(args)...);
  }

  friend bool operator==(const Callback& a, const Callback& b) {
    return a.m_ops == b.m_ops && a.m_owner == b.m_owner && a.m_ops->equal(a.m_operation, b.m_operation);
  }

 private:
  // Room for any member function pointer of a single-inheritance class (two words on our ABI).
  struct Operation {
    alignas(void*) std::byte bytes[2 * sizeof(void*)] = {};
  };
  // One table per bound class: its address tells which type `Operation` holds.
  struct Ops {
    void (*call)(eng::Object* owner, const Operation& operation, Args... args);
    bool (*equal)(const Operation& a, const Operation& b);
  };

  template <class Pointer>
  static Operation Store(Pointer pointer) {
    static_assert(sizeof(Pointer) <= sizeof(Operation::bytes) && std::is_trivially_copyable_v<Pointer>);
    Operation operation;
    std::memcpy(operation.bytes, &pointer, sizeof(Pointer));
    return operation;
  }
  template <class Pointer>
  static Pointer Load(const Operation& operation) {
    Pointer pointer;
    std::memcpy(&pointer, operation.bytes, sizeof(Pointer));
    return pointer;
  }
  template <class Pointer>
  static bool Equal(const Operation& a, const Operation& b) {
    return Load<Pointer>(a) == Load<Pointer>(b);
  }

  template <class Class>
  static void CallMember(eng::Object* owner, const Operation& operation, Args... args) {
    using Member = void (Class::*)(Args...);
    (static_cast<Class*>(owner)->*Load<Member>(operation))(std::forward<Args>(args)...);
  }
  static void CallFunction(eng::Object*, const Operation& operation, Args... args) {
    using Function = void (*)(Args...);
    Load<Function>(operation)(std::forward<Args>(args)...);
  }

  template <class Class>
  static constexpr Ops kMemberOps{&CallMember<Class>, &Equal<void (Class::*)(Args...)>};
  static constexpr Ops kFunctionOps{&CallFunction, &Equal<void (*)(Args...)>};

  template <class Pointer>
  Callback(const Ops* ops, eng::Object* owner, Pointer pointer)
      : m_ops(ops), m_owner(owner), m_operation(Store(pointer)) {}

  const Ops* m_ops;
  eng::Handle<eng::Object> m_owner;  // null for a free function
  Operation m_operation;
};

}  // namespace game
