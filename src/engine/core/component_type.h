#pragma once
// Runtime description of a component class: its name, execution order, whether it updates,
// how to make one, and its authored fields. `ComponentRegistry` maps template names to types and
// is filled from one explicit list per program (no self-registration from static initialisers).
#include <concepts>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/fields.h"

namespace eng {

class Component;

struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  int executionOrder = 0;  // lower runs first: Awake, Start, Update and LateUpdate of a phase
  bool hasUpdate = false;
  bool hasLateUpdate = false;
  std::unique_ptr<Component> (*create)() = nullptr;  // null for abstract types
  void* (*self)(Component*) = nullptr;                // the component as its own class, for fields
  const FieldTable* fields = nullptr;
};

namespace detail {
const FieldTable& EmptyFieldTable();

template <class T>
constexpr int ExecutionOrderOf() {
  if constexpr (requires { T::kExecutionOrder; }) return T::kExecutionOrder;
  else return 0;
}
}  // namespace detail

// The type record of T, made on first use. A class that declares its own Update (or LateUpdate)
// is put on the scene's update list; one that does not costs nothing per frame.
template <class T>
const ComponentType& TypeOf() {
  static const ComponentType type = [] {
    ComponentType t;
    t.name = detail::ShortTypeName(typeid(T));
    t.type = typeid(T);
    t.executionOrder = detail::ExecutionOrderOf<T>();
    t.hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    t.hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    if constexpr (!std::is_abstract_v<T> && std::default_initializable<T>)
      t.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    t.self = [](Component* c) -> void* { return static_cast<T*>(c); };
    if constexpr (Describable<T>) t.fields = &FieldTableOf<T>();
    else t.fields = &detail::EmptyFieldTable();
    return t;
  }();
  return type;
}

class ComponentRegistry {
 public:
  // The registry the loader and the state dump use; programs fill it once at start-up.
  static ComponentRegistry& Global();

  // Registers T under its class name; a second type with the same name is a programming error.
  template <class T>
  ComponentRegistry& Add() {
    Insert(TypeOf<T>());
    return *this;
  }
  const ComponentType* Find(std::string_view name) const;
  std::vector<const ComponentType*> All() const;

 private:
  void Insert(const ComponentType& type);
  std::map<std::string, const ComponentType*, std::less<>> m_byName;
};

}  // namespace eng
