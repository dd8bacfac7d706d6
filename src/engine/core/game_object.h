#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace eng {

class Scene;

// A named node of the scene: tag, layer, active flag, a Transform and an ordered list of
// components. Made and owned by a Scene (Scene::CreateGameObject, Instantiate).
class GameObject final : public Object {
 public:
  const std::string& name() const { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }
  const std::string& tag() const { return m_tag; }
  void SetTag(std::string tag) { m_tag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return m_tag == tag; }
  int layer() const { return m_layer; }
  void SetLayer(int layer) { m_layer = layer; }

  bool activeSelf() const { return m_activeSelf; }
  bool activeInHierarchy() const { return m_activeInHierarchy && !m_destroyed; }
  // Runs Awake/OnEnable or OnDisable over the subtree whose activity changes.
  void SetActive(bool active);
  // Marked by Destroy; deleted by the end-of-frame flush.
  bool IsDestroyed() const { return m_destroyed; }
  // Counts the times the object went inactive in the hierarchy; timed work hosted here ends
  // when it changes, even if the object is active again by the time the work is looked at.
  uint32_t DeactivationCount() const { return m_deactivations; }

  Transform& transform() { return *m_transform; }
  const Transform& transform() const { return *m_transform; }
  Scene& scene() const { return *m_scene; }

  template <class T>
  T& AddComponent() {
    return static_cast<T&>(AddComponent(TypeOf<T>()));
  }
  Component& AddComponent(const ComponentType& type);

  template <class T>
  T* GetComponent() const;
  Component* GetComponent(const ComponentType& type) const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // Searches this object, then its descendants depth first; inactive ones only if asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

 private:
  friend class Scene;
  friend class Transform;
  GameObject(Scene& scene, std::string name);

  template <class F>
  void VisitSubtree(bool includeInactive, F&& f) const;
  // Hierarchy steps the templates use; out of line so this header never needs Transform whole.
  size_t ChildCount() const;
  const GameObject& ChildAt(size_t index) const;
  const GameObject* ParentObject() const;

  Scene* m_scene;
  std::string m_name;
  std::string m_tag = "Untagged";
  int m_layer = 0;
  bool m_activeSelf = true;
  bool m_activeInHierarchy = true;
  bool m_destroyed = false;
  bool m_dontDestroyOnLoad = false;
  bool m_wakeDeferred = false;  // made by a loader: components wake only when it says so
  uint32_t m_deactivations = 0;
  size_t m_sceneIndex = 0;  // position in the scene's object list
  Transform* m_transform = nullptr;
  std::vector<std::unique_ptr<Component>> m_components;  // [0] is the Transform
};

// ---- template definitions ----

namespace detail {
// `c` as a T, or null. A component's class never changes, so for a T derived from Component the
// answer is kept per component type in a few slots: the look-ups run over every component of
// whole trees every frame (renderer lists, UI raycasts), where a dynamic_cast each would cost
// more than the rest of the walk.
template <class T>
T* As(Component* c) {
  if constexpr (std::is_base_of_v<Component, T>) {
    struct Slot {
      const ComponentType* type = nullptr;
      bool is = false;
    };
    thread_local Slot slots[64];
    const ComponentType* type = &c->Type();
    Slot& slot = slots[(reinterpret_cast<uintptr_t>(type) >> 4) & 63];
    if (slot.type != type) slot = {type, dynamic_cast<T*>(c) != nullptr};
    return slot.is ? static_cast<T*>(c) : nullptr;
  } else {
    return dynamic_cast<T*>(c);
  }
}
}  // namespace detail

template <class T>
T* Component::GetComponent() const {
  return m_gameObject->GetComponent<T>();
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : m_components)
    if (!c->IsDestroyed())
      if (T* t = detail::As<T>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : m_components)
    if (!c->IsDestroyed())
      if (T* t = detail::As<T>(c.get())) out.push_back(t);
  return out;
}

template <class F>
void GameObject::VisitSubtree(bool includeInactive, F&& f) const {
  if (m_destroyed || (!includeInactive && !activeInHierarchy())) return;
  if (!f(*this)) return;
  for (size_t i = 0, n = ChildCount(); i < n; ++i) ChildAt(i).VisitSubtree(includeInactive, f);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  VisitSubtree(includeInactive, [&](const GameObject& go) {
    if (!found) found = go.GetComponent<T>();
    return !found;
  });
  return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  VisitSubtree(includeInactive, [&](const GameObject& go) {
    for (T* t : go.GetComponents<T>()) out.push_back(t);
    return true;
  });
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* go = this; go; go = go->ParentObject())
    if (T* found = go->GetComponent<T>()) return found;
  return nullptr;
}


}  // namespace eng
