#pragma once
// The scene: owns every GameObject, runs the component lifecycle and the one frame order
// (Scene::Tick), and hosts the per-scene services (sequences, tweens, physics, drawing, ...).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"

namespace eng {

// The steps of a frame that services plug into, in the order Tick runs them.
enum class FramePhase { Input, Contacts, Sequences, Tweens, Draw, EndOfFrame, Count };

// A per-scene subsystem made on first use by Scene::Service<S>(). A service with
// `static constexpr FramePhase kPhase` is stepped once per frame in that phase.
class SceneService {
 public:
  virtual ~SceneService() = default;
  virtual void Step() {}
};

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene that static lookups (FindObjectOfType, singletons) search: the newest live one.
  static Scene* Current();

  // One frame of `unscaledDelta` seconds: time, input, starts, updates, contacts, sequences,
  // tweens, late updates, destroy flush, draw, end-of-frame work, destroy flush again.
  void Tick(float unscaledDelta);

  // A new active object (under `parent`, or at the root). With `wake` false its components do
  // not wake until WakeTree is called on it: loaders fill fields and references first.
  GameObject& CreateGameObject(std::string name, Transform* parent = nullptr, bool wake = true);
  // Awake then OnEnable, each in execution order, for every not-yet-woken component of the
  // subtree that is active in the hierarchy; their Start runs before their first Update.
  void WakeTree(GameObject& root);

  // Marks for deletion at the end of the frame (with the subtree for an object).
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  // Deletes what is marked now. Tick calls it; so may a test between frames.
  void FlushDestroyed();
  // Deletes at once a subtree made with wake=false that WakeTree never saw (a loader's failed
  // build). No hook ever ran on it, so nothing can refer to it; other pending destroys stay
  // queued for the end of the frame.
  void DeleteUnwoken(GameObject& root);
  // Keeps a root object when LoadFresh clears the scene.
  void DontDestroyOnLoad(GameObject& object);
  // Destroys every root object not kept by DontDestroyOnLoad (a scene change).
  void UnloadNonPersistent();

  const std::vector<GameObject*>& Roots() const { return m_roots; }
  // Depth first over active objects, in sibling order.
  template <class T>
  T* FindObjectOfType() const;
  template <class T>
  std::vector<T*> FindObjectsOfType() const;
  GameObject* Find(std::string_view path) const;

  template <class S>
  S& Service();
  template <class S>
  S* FindService() const;

  int64_t FrameCount() const { return m_frame; }

 private:
  friend class GameObject;
  friend class Transform;
  friend class Component;

  void OnComponentAdded(Component& c);
  void CallAwake(Component& c);
  void CallOnEnable(Component& c);
  void CallOnDisable(Component& c);
  void ActivationChanged(GameObject& root);
  void RunStarts();
  void RunUpdates(bool late);
  void StepPhase(FramePhase phase);
  void DeleteObject(GameObject& object);
  void DeleteComponent(Component& component);
  void Register(SceneService& service, FramePhase phase);

  std::vector<std::unique_ptr<GameObject>> m_objects;
  std::vector<GameObject*> m_roots;
  // Internal lists hold raw pointers: the destroy flush removes entries before deleting.
  std::vector<Component*> m_updaters;        // sorted by (execution order, creation)
  std::vector<Component*> m_lateUpdaters;    // the same order
  std::vector<Component*> m_pendingStart;
  std::vector<Component*> m_addedUpdaters;   // added during a walk; merged after it
  std::vector<GameObject*> m_destroyQueue;
  std::vector<Component*> m_componentDestroyQueue;
  bool m_walkingUpdaters = false;
  uint64_t m_nextSequence = 1;
  int64_t m_frame = 0;
  std::unordered_map<std::type_index, std::unique_ptr<SceneService>> m_services;
  std::array<std::vector<SceneService*>, static_cast<size_t>(FramePhase::Count)> m_phases;
};

// Free functions on the object's own scene.
void Destroy(GameObject& object);
void Destroy(Component& component);
void DontDestroyOnLoad(GameObject& object);
template <class T>
T* FindObjectOfType() {
  Scene* s = Scene::Current();
  return s ? s->FindObjectOfType<T>() : nullptr;
}

// ---- template definitions ----

template <class T>
T* Scene::FindObjectOfType() const {
  for (GameObject* root : m_roots)
    if (T* t = root->GetComponentInChildren<T>()) return t;
  return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType() const {
  std::vector<T*> out;
  for (GameObject* root : m_roots)
    for (T* t : root->GetComponentsInChildren<T>()) out.push_back(t);
  return out;
}

template <class S>
S& Scene::Service() {
  auto& slot = m_services[typeid(S)];
  if (!slot) {
    auto service = std::make_unique<S>(*this);
    S& ref = *service;
    slot = std::move(service);
    if constexpr (requires { S::kPhase; }) Register(ref, S::kPhase);
    return ref;
  }
  return static_cast<S&>(*slot);
}

template <class S>
S* Scene::FindService() const {
  auto it = m_services.find(typeid(S));
  return it == m_services.end() ? nullptr : static_cast<S*>(it->second.get());
}

}  // namespace eng
