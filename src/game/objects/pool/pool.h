#pragma once
// A pool of reusable scene objects made from templates, one PoolOptions entry per template, so
// short-lived objects are activated and deactivated instead of made and destroyed. Entries are
// tried in list order and the first match is taken.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "game/objects/pool/pool_options.h"

namespace game {

class Pool final : public eng::Component {
 public:
  std::vector<PoolOptions> _poolOptions;  // authored as "_PoolOptions"

  // A copy of the entry whose template is named `templateName` (exact text), at world `pos`
  // and rotation `ros` (degrees). Null, with an error line, when no entry matches.
  eng::GameObject* Spawn(std::string_view templateName, eng::Vector3 pos, float ros);
  eng::GameObject* Spawn(const eng::Template& tmpl, eng::Vector3 pos, float ros);
  // Placed under `parent` at local `localPos`, `localRos`, scale 1.
  eng::GameObject* SpawnLocal(const eng::Template& tmpl, eng::Vector3 localPos, float localRos,
                              eng::Transform* parent);
  // Takes back a copy this pool handed out; anything else is an error line and no change.
  void DeSpawn(eng::GameObject& obj);
  // Every handed-out copy, from the last entry to the first.
  void DeActiveAll();

  // Registers with the pool manager, then makes every entry's advance copies.
  void Awake() override;

  static void Describe(eng::Fields<Pool>& f);

 private:
  PoolOptions* Find(const eng::Template& tmpl);
};

}  // namespace game
