#pragma once
// The state dump (--dump-state): {"frame": scene frames, "time": game seconds, "objects": [roots]},
// each object as
//   {"name", "path", "tag", "layer", "activeSelf", "activeInHierarchy", "position": [x, y, z] (world),
//    "components": [{"component": "Type", "enabled": bool, ...every registered field}], "children": [...]}
// Keys are sorted, lists keep sibling and component order: two equal scenes dump equal text.
#include <nlohmann/json_fwd.hpp>

namespace eng {

class GameObject;
class Scene;

nlohmann::json DumpScene(const Scene& scene);
nlohmann::json DumpObject(const GameObject& object);

}  // namespace eng
