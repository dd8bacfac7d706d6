/*
 * Builds a JSON snapshot of a scene by walking its object tree depth first, from the roots through
 * each object's children. Destroyed objects are dropped together with their subtrees, and
 * destroyed components are dropped too.
 */
#include "engine/content/dump.h"

#include <nlohmann/json.hpp>

#include "engine/content/object_json.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace eng {

using nlohmann::json;

// Does not test the object passed in: the recursion and DumpScene filter destroyed objects before
// calling.
json DumpObject(const GameObject& object) {
  json components = json::array();
  // The transform is not filtered out here, unlike in ObjectTemplateJson.
  for (const auto& c : object.Components())
    if (!c->IsDestroyed()) components.push_back(detail::ComponentJson(*c));
  json children = json::array();
  for (const Transform* child : object.transform().Children())
    if (!child->gameObject().IsDestroyed()) children.push_back(DumpObject(child->gameObject()));
  Vector3 p = object.transform().position();
  return {{"name", object.name()},
          {"path", object.transform().Path()},
          {"tag", object.tag()},
          {"layer", detail::LayerJson(object.layer())},
          {"activeSelf", object.activeSelf()},
          {"activeInHierarchy", object.activeInHierarchy()},
          {"position", json::array({p.x, p.y, p.z})},
          {"components", std::move(components)},
          {"children", std::move(children)}};
}

json DumpScene(const Scene& scene) {
  json roots = json::array();
  for (const GameObject* root : scene.Roots())
    if (!root->IsDestroyed()) roots.push_back(DumpObject(*root));
  return {{"frame", scene.FrameCount()}, {"time", Time::time()}, {"objects", std::move(roots)}};
}

}  // namespace eng
