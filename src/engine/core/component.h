#pragma once
#include <cstdint>

#include "engine/core/component_type.h"
#include "engine/core/object.h"

namespace eng {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

// Base of every behaviour on a scene object. Hooks are public so the type record can tell which
// ones a class declares (see TypeOf). Lifecycle: Awake once when the object is first active;
// OnEnable on each activation; Start once before the first Update, after its whole load woke.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *m_gameObject; }
  Transform& transform() const;
  const ComponentType& Type() const { return *m_type; }

  bool enabled() const { return m_enabled; }
  void SetEnabled(bool enabled);
  // Enabled, on an object that is active in the hierarchy, and not being destroyed.
  bool isActiveAndEnabled() const;
  bool IsDestroyed() const;

  template <class T>
  T* GetComponent() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter2D(Collider2D&) {}
  virtual void OnTriggerExit2D(Collider2D&) {}
  virtual void OnCollisionEnter2D(Collision2D&) {}

 private:
  friend class GameObject;
  friend class Scene;

  GameObject* m_gameObject = nullptr;
  const ComponentType* m_type = nullptr;
  uint64_t m_sequence = 0;  // creation order, the tie-break of execution order
  bool m_enabled = true;
  bool m_awoken = false;
  bool m_onEnableCalled = false;  // OnEnable ran with no OnDisable since
  bool m_started = false;
  bool m_destroyed = false;
  bool m_onDestroyCalled = false;
};

}  // namespace eng

// Component::GetComponent and the rest of the object model's templates need GameObject whole;
// bringing it in here means including component.h alone is always enough to use them.
#include "engine/core/game_object.h"  // IWYU pragma: export
