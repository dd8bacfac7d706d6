#pragma once
// The JSON of live objects and components, shared by the state dump and cloning.
#include <nlohmann/json_fwd.hpp>

namespace eng {

class Component;
class GameObject;

namespace detail {

// The layer's name, or its number when it has none.
nlohmann::json LayerJson(int layer);
// {"component": "Type", "enabled": true, ...every registered field}
nlohmann::json ComponentJson(const Component& component);
// The object and its subtree in template form; references are scene paths.
nlohmann::json ObjectTemplateJson(const GameObject& object);

}  // namespace detail
}  // namespace eng
