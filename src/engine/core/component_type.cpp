/*
 * Keeps a process-wide table from component name to type record. It stores only the records'
 * addresses, so they must stay alive while lookups go on, as the statics in TypeOf do.
 */
#include "engine/core/component_type.h"

#include <cassert>

#include "engine/core/log.h"

namespace eng {

ComponentRegistry& ComponentRegistry::Global() {
  static ComponentRegistry registry;
  return registry;
}

void ComponentRegistry::Insert(const ComponentType& type) {
  // emplace leaves an existing entry alone, so adding the same record again changes nothing, and
  // on a clash the first type stays.
  auto [it, inserted] = m_byName.emplace(type.name, &type);
  if (!inserted && it->second != &type) {
    Log::Error("components: two types are registered as \"" + type.name + "\"");
    assert(false && "component type names must be unique: rename one of the classes");
  }
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
  auto it = m_byName.find(name);
  return it == m_byName.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> ComponentRegistry::All() const {
  std::vector<const ComponentType*> out;
  for (const auto& [name, type] : m_byName) out.push_back(type);
  return out;
}

}  // namespace eng
