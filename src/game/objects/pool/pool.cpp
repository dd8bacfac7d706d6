/*
 * Hands copies out and takes them back by finding the right PoolOptions entry and leaving the work
 * to it. Spawning looks an entry up by template, while DeSpawn asks each entry whether the object
 * is in its active list. Awake has to run before the first spawn, because Init gives each entry
 * the container that new copies need.
 */
#include "game/objects/pool/pool.h"

#include <string>

#include "engine/core/log.h"
#include "game/objects/pool/object_pool_manager.h"

namespace game {
namespace {
constexpr const char* kNoEntry = "Gameobject does not exist in list Pool!";
}  // namespace

void Pool::Awake() {
  if (ObjectPoolManager* manager = ObjectPoolManager::instance.Get()) manager->AddNewPool(*this);
  else eng::Log::Warning("pool: no ObjectPoolManager to register \"" + gameObject().name() + "\" with");
  for (PoolOptions& entry : _poolOptions) entry.Init(gameObject());
}

eng::GameObject* Pool::Spawn(std::string_view templateName, eng::Vector3 pos, float ros) {
  // Entries without a template are skipped; their TemplateName is empty and would otherwise match
  // an empty templateName.
  for (PoolOptions& entry : _poolOptions)
    if (entry.template_ && entry.TemplateName() == templateName) return entry.Active(pos, ros);
  eng::Log::Error(kNoEntry);
  return nullptr;
}

eng::GameObject* Pool::Spawn(const eng::Template& tmpl, eng::Vector3 pos, float ros) {
  if (PoolOptions* entry = Find(tmpl)) return entry->Active(pos, ros);
  eng::Log::Error(kNoEntry);
  return nullptr;
}

eng::GameObject* Pool::SpawnLocal(const eng::Template& tmpl, eng::Vector3 localPos, float localRos,
                                  eng::Transform* parent) {
  if (PoolOptions* entry = Find(tmpl)) return entry->ActiveLocal(localPos, localRos, parent);
  eng::Log::Error(kNoEntry);
  return nullptr;
}

void Pool::DeSpawn(eng::GameObject& obj) {
  for (PoolOptions& entry : _poolOptions) {
    if (entry.IsActive(obj)) {
      entry.Deactive(obj);
      return;
    }
  }
  eng::Log::Error("Gameobject " + obj.name() + " does not exist in active list!");
}

void Pool::DeActiveAll() {
  // Copies go back to their waiting lists, so they stay available to later spawns.
  for (auto it = _poolOptions.rbegin(); it != _poolOptions.rend(); ++it) it->DeactiveAll();
}

PoolOptions* Pool::Find(const eng::Template& tmpl) {
  // Matches the very template object, not its name: two templates that share a file name remain
  // separate here, while the lookup by name takes the first.
  for (PoolOptions& entry : _poolOptions)
    if (entry.template_.get() == &tmpl) return &entry;
  return nullptr;
}

void Pool::Describe(eng::Fields<Pool>& f) {
  f.Field("_PoolOptions", &Pool::_poolOptions);
}

}  // namespace game
