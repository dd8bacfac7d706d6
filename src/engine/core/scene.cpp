#include "engine/core/scene.h"

#include <algorithm>
#include <cassert>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace eng {
namespace {

// Live scenes in the order they were made; the newest is current. A list rather than a link to
// the previous one, so that scenes may end in any order without leaving a dangling current.
std::vector<Scene*>& LiveScenes() {
  static std::vector<Scene*> scenes;
  return scenes;
}

bool RunsBefore(const Component* a, const Component* b) {
  if (a->Type().executionOrder != b->Type().executionOrder)
    return a->Type().executionOrder < b->Type().executionOrder;
  return false;  // equal orders keep creation order (lists are built in creation order)
}

// Pre-order over the subtree, destroyed objects included (the flush needs them).
template <class F>
void EachInSubtree(GameObject& root, F&& f) {
  f(root);
  for (Transform* child : std::vector<Transform*>(root.transform().Children()))
    EachInSubtree(child->gameObject(), f);
}

}  // namespace

Scene::Scene() { LiveScenes().push_back(this); }

Scene::~Scene() {
  for (GameObject* root : std::vector<GameObject*>(m_roots)) Destroy(*root);
  FlushDestroyed();
  m_services.clear();  // after the objects: their OnDestroy may still talk to services
  std::erase(LiveScenes(), this);
}

Scene* Scene::Current() { return LiveScenes().empty() ? nullptr : LiveScenes().back(); }

// The one frame order. Destroy is flushed after the late updates so that anything destroyed
// during the frame is still there for every callback of the same frame, and drawing never sees
// it; a second flush catches what end-of-frame work destroys.
void Scene::Tick(float unscaledDelta) {
  Time::Advance(unscaledDelta);
  ++m_frame;
  StepPhase(FramePhase::Input);
  RunStarts();
  RunUpdates(false);
  StepPhase(FramePhase::Contacts);
  StepPhase(FramePhase::Sequences);
  StepPhase(FramePhase::Tweens);
  RunUpdates(true);
  FlushDestroyed();
  StepPhase(FramePhase::Draw);
  StepPhase(FramePhase::EndOfFrame);
  FlushDestroyed();
}

void Scene::StepPhase(FramePhase phase) {
  // Walk rule: services registered during the step start stepping next frame.
  auto& list = m_phases[static_cast<size_t>(phase)];
  for (size_t i = 0, n = list.size(); i < n; ++i) list[i]->Step();
}

void Scene::Register(SceneService& service, FramePhase phase) {
  m_phases[static_cast<size_t>(phase)].push_back(&service);
}

GameObject& Scene::CreateGameObject(std::string name, Transform* parent, bool wake) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
  GameObject& go = *owned;
  go.m_sceneIndex = m_objects.size();
  m_objects.push_back(std::move(owned));
  go.m_wakeDeferred = !wake || (parent && parent->gameObject().m_wakeDeferred);

  auto transform = std::make_unique<Transform>();
  transform->m_gameObject = &go;
  transform->m_type = &TypeOf<Transform>();
  transform->m_sequence = m_nextSequence++;
  transform->m_awoken = transform->m_started = true;
  go.m_transform = transform.get();
  go.m_components.push_back(std::move(transform));

  if (parent) {
    go.m_transform->m_parent = parent;
    parent->m_children.push_back(go.m_transform);
    go.m_activeInHierarchy = parent->gameObject().m_activeInHierarchy;
  } else {
    m_roots.push_back(&go);
  }
  return go;
}

void Scene::OnComponentAdded(Component& c) {
  c.m_sequence = m_nextSequence++;
  c.m_destroyed = c.gameObject().m_destroyed;
  if (c.Type().hasUpdate || c.Type().hasLateUpdate) {
    if (m_walkingUpdaters) {
      m_addedUpdaters.push_back(&c);
    } else {
      auto insert = [&c](std::vector<Component*>& list) {
        list.insert(std::upper_bound(list.begin(), list.end(), &c, RunsBefore), &c);
      };
      if (c.Type().hasUpdate) insert(m_updaters);
      if (c.Type().hasLateUpdate) insert(m_lateUpdaters);
    }
  }
  GameObject& go = c.gameObject();
  if (!go.m_wakeDeferred && go.activeInHierarchy()) {
    CallAwake(c);
    CallOnEnable(c);
  }
}

void Scene::CallAwake(Component& c) {
  if (c.m_awoken || c.m_destroyed) return;
  c.m_awoken = true;
  m_pendingStart.push_back(&c);
  c.Awake();
}

void Scene::CallOnEnable(Component& c) {
  if (c.m_onEnableCalled || !c.m_awoken || !c.isActiveAndEnabled()) return;
  c.m_onEnableCalled = true;
  c.OnEnable();
}

void Scene::CallOnDisable(Component& c) {
  if (!c.m_onEnableCalled) return;
  c.m_onEnableCalled = false;
  c.OnDisable();
}

void Scene::WakeTree(GameObject& root) {
  std::vector<Component*> toWake;
  EachInSubtree(root, [&](GameObject& go) {
    go.m_wakeDeferred = false;
    if (!go.activeInHierarchy()) return;
    for (auto& c : go.m_components)
      if (!c->m_awoken) toWake.push_back(c.get());
  });
  std::stable_sort(toWake.begin(), toWake.end(), RunsBefore);
  for (Component* c : toWake) CallAwake(*c);
  for (Component* c : toWake) CallOnEnable(*c);
}

void Scene::ActivationChanged(GameObject& root) {
  std::vector<GameObject*> went, came;
  EachInSubtree(root, [&](GameObject& go) {
    Transform* parent = go.m_transform->m_parent;
    bool now = go.m_activeSelf && (!parent || parent->gameObject().m_activeInHierarchy);
    if (now == go.m_activeInHierarchy) return;
    go.m_activeInHierarchy = now;
    (now ? came : went).push_back(&go);
  });
  for (GameObject* go : went) {
    ++go->m_deactivations;
    for (auto& c : go->m_components) CallOnDisable(*c);
  }
  for (GameObject* go : came) {
    if (go->m_wakeDeferred || go->m_destroyed) continue;
    // Snapshot: a hook may add components; those wake through OnComponentAdded.
    std::vector<Component*> comps;
    for (auto& c : go->m_components) comps.push_back(c.get());
    for (Component* c : comps) CallAwake(*c);
    for (Component* c : comps) CallOnEnable(*c);
  }
}

void Scene::RunStarts() {
  std::vector<Component*> waiting;
  // Starts may instantiate objects whose own Start should not wait a frame; a few rounds
  // settle any realistic chain.
  for (int round = 0; round < 4 && !m_pendingStart.empty(); ++round) {
    std::vector<Component*> batch;
    batch.swap(m_pendingStart);
    std::stable_sort(batch.begin(), batch.end(), RunsBefore);
    for (Component* c : batch) {
      if (c->m_destroyed) continue;
      if (!c->isActiveAndEnabled()) {
        waiting.push_back(c);
        continue;
      }
      c->m_started = true;
      c->Start();
    }
  }
  m_pendingStart.insert(m_pendingStart.end(), waiting.begin(), waiting.end());
}

void Scene::RunUpdates(bool late) {
  std::vector<Component*>& list = late ? m_lateUpdaters : m_updaters;
  m_walkingUpdaters = true;
  // Walk rule: stop at the element that was last when the walk began; components added during
  // the walk are merged after it and update from the next frame on.
  for (size_t i = 0, n = list.size(); i < n; ++i) {
    Component* c = list[i];
    if (c->m_started && c->m_enabled && c->m_gameObject->activeInHierarchy() && !c->m_destroyed)
      late ? c->LateUpdate() : c->Update();
  }
  m_walkingUpdaters = false;
  std::vector<Component*> added;
  added.swap(m_addedUpdaters);
  for (Component* c : added) {
    auto insert = [c](std::vector<Component*>& l) {
      l.insert(std::upper_bound(l.begin(), l.end(), c, RunsBefore), c);
    };
    if (c->Type().hasUpdate) insert(m_updaters);
    if (c->Type().hasLateUpdate) insert(m_lateUpdaters);
  }
}

void Scene::Destroy(GameObject& object) {
  if (object.m_destroyed) return;
  EachInSubtree(object, [](GameObject& go) {
    go.m_destroyed = true;
    for (auto& c : go.m_components) c->m_destroyed = true;
  });
  m_destroyQueue.push_back(&object);
}

void Scene::Destroy(Component& component) {
  if (&component == component.m_gameObject->m_transform) {
    Log::Error("scene: a Transform cannot be destroyed on its own; destroy its GameObject");
    return;
  }
  if (component.m_destroyed) return;
  component.m_destroyed = true;
  m_componentDestroyQueue.push_back(&component);
}

void Scene::FlushDestroyed() {
  // Deleting happens here and only here, after every callback of the frame has run, so code
  // that destroyed something can still rely on it existing until the frame is over.
  while (!m_destroyQueue.empty() || !m_componentDestroyQueue.empty()) {
    std::vector<GameObject*> objects;
    std::vector<Component*> components;
    objects.swap(m_destroyQueue);
    components.swap(m_componentDestroyQueue);

    auto hooks = [this](Component& c) {
      CallOnDisable(c);
      if (c.m_awoken && !c.m_onDestroyCalled) {
        c.m_onDestroyCalled = true;
        c.OnDestroy();
      }
    };
    for (Component* c : components) hooks(*c);
    for (GameObject* root : objects)
      EachInSubtree(*root, [&](GameObject& go) {
        // Marked again: an object made or moved under this one since Destroy is deleted with it,
        // so it must leave the update lists too.
        go.m_destroyed = true;
        if (go.m_activeInHierarchy) ++go.m_deactivations;
        for (size_t i = 0; i < go.m_components.size(); ++i) {
          go.m_components[i]->m_destroyed = true;
          hooks(*go.m_components[i]);
        }
      });

    auto gone = [](Component* c) { return c->m_destroyed; };
    std::erase_if(m_updaters, gone);
    std::erase_if(m_lateUpdaters, gone);
    std::erase_if(m_pendingStart, gone);
    std::erase_if(m_addedUpdaters, gone);

    for (Component* c : components) DeleteComponent(*c);
    for (GameObject* root : objects) {
      Transform* parent = root->m_transform->m_parent;
      if (parent && parent->gameObject().m_destroyed) continue;  // goes with its ancestor
      DeleteObject(*root);
    }
  }
}

void Scene::DeleteUnwoken(GameObject& root) {
  std::vector<Component*> components;
  EachInSubtree(root, [&](GameObject& go) {
    assert(go.m_wakeDeferred && "DeleteUnwoken is for never-woken loads; use Destroy for live objects");
    for (auto& c : go.m_components) components.push_back(c.get());
  });
  auto inTree = [&](Component* c) { return std::find(components.begin(), components.end(), c) != components.end(); };
  std::erase_if(m_updaters, inTree);
  std::erase_if(m_lateUpdaters, inTree);
  std::erase_if(m_pendingStart, inTree);
  std::erase_if(m_addedUpdaters, inTree);
  DeleteObject(root);
}

void Scene::DeleteComponent(Component& component) {
  auto& list = component.m_gameObject->m_components;
  std::erase_if(list, [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
}

void Scene::DeleteObject(GameObject& object) {
  for (Transform* child : std::vector<Transform*>(object.m_transform->m_children))
    DeleteObject(child->gameObject());
  if (Transform* parent = object.m_transform->m_parent)
    std::erase(parent->m_children, object.m_transform);
  else
    std::erase(m_roots, &object);
  size_t index = object.m_sceneIndex;
  if (index != m_objects.size() - 1) {
    std::swap(m_objects[index], m_objects.back());
    m_objects[index]->m_sceneIndex = index;
  }
  m_objects.pop_back();
}

void Scene::DontDestroyOnLoad(GameObject& object) {
  if (object.m_transform->m_parent) object.m_transform->SetParent(nullptr, true);
  object.m_dontDestroyOnLoad = true;
}

void Scene::UnloadNonPersistent() {
  for (GameObject* root : std::vector<GameObject*>(m_roots))
    if (!root->m_dontDestroyOnLoad) Destroy(*root);
}

GameObject* Scene::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (GameObject* root : m_roots) {
    if (root->IsDestroyed() || root->name() != first) continue;
    if (slash == std::string_view::npos) return root;
    if (Transform* t = root->transform().Find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

void Destroy(GameObject& object) { object.scene().Destroy(object); }
void Destroy(Component& component) { component.gameObject().scene().Destroy(component); }
void DontDestroyOnLoad(GameObject& object) { object.scene().DontDestroyOnLoad(object); }

}  // namespace eng
