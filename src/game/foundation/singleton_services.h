#pragma once
// Base of the long-lived service managers: one instance per class T for the whole process, found
// in the scene or made on first use, and kept across scene loads.
//
//   class AdsManager final : public game::SingletonServices<AdsManager> { ... };
//   if (AdsManager* ads = AdsManager::Instance()) ads->ShowRewardedVideo();
//
// A class that overrides Awake or OnDestroy calls the base first; after the base Awake it stops
// when IsDestroyed() is true (it was a duplicate and is on its way out).
#include <cassert>
#include <mutex>
#include <string>
#include <typeinfo>

#include "engine/core/fields.h"
#include "engine/core/scene.h"

namespace game {

namespace detail {
void WarnInstanceAfterQuit(const std::string& typeName);
}  // namespace detail

template <class T>
class SingletonServices : public eng::Component {
 public:
  // The instance, or null (with a warning) once it has been destroyed: nothing made after that
  // point, typically during shut-down, would ever be cleaned up. Main thread only, like the scene.
  static T* Instance() {
    if (applicationIsQuitting) {
      detail::WarnInstanceAfterQuit(TypeName());
      return nullptr;
    }
    if (!instance) {
      std::lock_guard lock(lockObject);
      if (!instance) {
        eng::Scene* scene = eng::Scene::Current();
        assert(scene && "SingletonServices::Instance needs a scene; create one first");
        T* found = scene->FindObjectOfType<T>();
        if (!found) found = &scene->CreateGameObject(TypeName()).template AddComponent<T>();
        instance = found;
        eng::DontDestroyOnLoad(found->gameObject());
      }
    }
    return instance.Get();
  }

  // A second object waking while an instance lives removes its whole scene object.
  void Awake() override {
    T* registered = instance.Get();
    if (registered && registered != Self()) {
      eng::Destroy(gameObject());
      return;
    }
    instance = Self();
    eng::DontDestroyOnLoad(gameObject());
  }

  // Only the registered instance ends the class's life: a duplicate removed by Awake must not
  // stop Instance() from yielding the one that is still alive.
  void OnDestroy() override {
    if (instance != eng::Handle<T>(Self())) return;
    instance = nullptr;
    applicationIsQuitting = true;
  }

  // Forgets the instance and the quitting state; each test starts from a fresh scene.
  static void ResetForTests() {
    instance = nullptr;
    applicationIsQuitting = false;
  }

 private:
  static std::string TypeName() { return eng::detail::ShortTypeName(typeid(T)); }
  T* Self() { return static_cast<T*>(this); }

  // A deleted instance resolves to null; one merely marked by Destroy is still returned until the
  // flush, so a call from another OnDestroy during shut-down does not make a new one.
  static inline eng::Handle<T> instance;
  static inline std::mutex lockObject;  // serialises the find-or-create step
  static inline bool applicationIsQuitting = false;
};

}  // namespace game
