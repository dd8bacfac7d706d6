/*
 * Turns live objects into JSON that uses the template loader's keys, recursing through children
 * and skipping what is destroyed.
 */
#include "engine/content/object_json.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"

namespace eng::detail {

using nlohmann::json;

json LayerJson(int layer) {
  std::string name = LayerMask::LayerToName(layer);
  return name.empty() ? json(layer) : json(name);
}

json ComponentJson(const Component& component) {
  const ComponentType& type = component.Type();
  json out = type.fields->WriteObject(type.self(const_cast<Component*>(&component)));
  // Set after the fields, so a registered field named "component" or "enabled" would be
  // overwritten.
  out["component"] = type.name;
  out["enabled"] = component.enabled();
  return out;
}

json ObjectTemplateJson(const GameObject& object) {
  json components = json::array();
  // The transform goes under its own "transform" key below; the loader rejects it as a component
  // entry.
  for (const auto& c : object.Components())
    if (c.get() != &object.transform() && !c->IsDestroyed()) components.push_back(ComponentJson(*c));
  json children = json::array();
  for (const Transform* child : object.transform().Children())
    if (!child->gameObject().IsDestroyed()) children.push_back(ObjectTemplateJson(child->gameObject()));
  // "active" takes the object's own flag, so an inactive parent does not make the copy inactive in
  // itself.
  return {{"name", object.name()},
          {"tag", object.tag()},
          {"layer", LayerJson(object.layer())},
          {"active", object.activeSelf()},
          {"transform", FieldTableOf<Transform>().WriteObject(&object.transform())},
          {"components", std::move(components)},
          {"children", std::move(children)}};
}

}  // namespace eng::detail
