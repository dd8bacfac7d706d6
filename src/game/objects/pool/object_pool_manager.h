#pragma once
// The scene's registry of pools by the name of their scene object.
#include <map>
#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace game {

class Pool;

class ObjectPoolManager final : public eng::Component {
 public:
  // Wakes before the pools of its own load, so they find `instance`.
  static constexpr int kExecutionOrder = -50;
  // The last manager to wake; null once it is deleted.
  static inline eng::Handle<ObjectPoolManager> instance;

  std::map<std::string, eng::Handle<Pool>, std::less<>> _pool;  // "_Pool"

  // Under the name of the pool's object, unless that very pool is registered. A name taken by
  // another live pool keeps the first one, with an error line.
  void AddNewPool(Pool& pool);
  Pool* Find(std::string_view name) const;

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
