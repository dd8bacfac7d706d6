#pragma once
// Making scene objects from templates, in two phases: every object and component is made and its
// fields set, then the references are resolved, and only then is the tree woken (Awake, OnEnable;
// Start before the first Update). A template with any load error leaves nothing in the scene:
// each error is one line "content: <file>: <JSON path>: <what>" and the result is null.
#include <string_view>

namespace eng {

class GameObject;
class Template;
class Transform;

// Under `parent`, or at the root of Scene::Current() when it is null.
GameObject* Instantiate(const Template& tmpl, Transform* parent = nullptr);
// The template of a resource name: "Levels/Level7".
GameObject* Instantiate(std::string_view name, Transform* parent = nullptr);
// A copy of a live object and its subtree with the same field values. References into the
// original's subtree point into the copy; others point where the original's do.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);

}  // namespace eng
