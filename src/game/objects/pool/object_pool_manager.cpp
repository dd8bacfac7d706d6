/*
 * Maps scene object names to live pools through handles, so the registry does not keep a pool
 * alive.
 */
#include "game/objects/pool/object_pool_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/objects/pool/pool.h"

namespace game {

void ObjectPoolManager::AddNewPool(Pool& pool) {
  const std::string& name = pool.gameObject().name();
  // Find also gives null for a name whose pool has been destroyed, so a new pool may take over
  // that entry.
  Pool* registered = Find(name);
  if (registered == &pool) return;
  if (registered) {
    eng::Log::Error("pool: a pool named \"" + name + "\" is already registered; this one is not");
    return;
  }
  _pool[name] = &pool;
}

Pool* ObjectPoolManager::Find(std::string_view name) const {
  auto it = _pool.find(name);
  return it == _pool.end() ? nullptr : it->second.Get();
}

void ObjectPoolManager::Awake() { instance = this; }

void ObjectPoolManager::OnDestroy() {
  // A newer manager may have replaced this one, and its registration must survive.
  if (instance == eng::Handle<ObjectPoolManager>(this)) instance = nullptr;
}

}  // namespace game
