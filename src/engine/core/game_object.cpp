/*
 * Changes to a GameObject or Component are recorded here first and then passed to the owning
 * Scene, which runs the hooks that follow. Look-ups skip destroyed components, since those stay in
 * the list until the Scene's flush. The hierarchy helpers go through the Transform, which the
 * Scene attaches after construction.
 */
#include "engine/core/game_object.h"

#include <cassert>

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace eng {

GameObject::GameObject(Scene& scene, std::string name) : m_scene(&scene), m_name(std::move(name)) {}

void GameObject::SetActive(bool active) {
  if (m_activeSelf == active || m_destroyed) return;
  m_activeSelf = active;
  m_scene->ActivationChanged(*this);
}

Component& GameObject::AddComponent(const ComponentType& type) {
  assert(type.create && "this component type is abstract or has no default constructor");
  std::unique_ptr<Component> owned = type.create();
  Component& c = *owned;
  // Owner and type must be set before the Scene is told: OnComponentAdded reads both and may run
  // Awake and OnEnable before it returns.
  c.m_gameObject = this;
  c.m_type = &type;
  m_components.push_back(std::move(owned));
  m_scene->OnComponentAdded(c);
  return c;
}

Component* GameObject::GetComponent(const ComponentType& type) const {
  for (const auto& c : m_components)
    if (!c->IsDestroyed() && c->m_type == &type) return c.get();
  return nullptr;
}

size_t GameObject::ChildCount() const { return m_transform->Children().size(); }

const GameObject& GameObject::ChildAt(size_t index) const {
  return m_transform->Children()[index]->gameObject();
}

const GameObject* GameObject::ParentObject() const {
  Transform* parent = m_transform->parent();
  return parent ? &parent->gameObject() : nullptr;
}

Transform& Component::transform() const { return m_gameObject->transform(); }

void Component::SetEnabled(bool enabled) {
  if (m_enabled == enabled) return;
  m_enabled = enabled;
  // Before Awake only the flag changes; CallOnEnable checks it once the component wakes.
  if (m_destroyed || !m_awoken) return;
  if (enabled) m_gameObject->scene().CallOnEnable(*this);
  else m_gameObject->scene().CallOnDisable(*this);
}

bool Component::isActiveAndEnabled() const {
  return m_enabled && !m_destroyed && m_gameObject->activeInHierarchy();
}

bool Component::IsDestroyed() const { return m_destroyed; }

}  // namespace eng
