#pragma once
// One entry of a Pool: the copies of one template that are handed out and those waiting.
// A copy is either waiting (inactive, under the pool's object, in `inactive`) or handed out
// (active, wherever it was placed, in `active`). Entries grow without limit and never destroy.
#include <memory>
#include <string>
#include <vector>

#include "engine/content/template.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace game {

struct PoolOptions {
  std::shared_ptr<eng::Template> template_;  // authored as "template"
  int count = 1;                             // copies made in advance
  eng::Handle<eng::GameObject> _container;   // the pool's object, parent of waiting copies; by Init
  std::vector<eng::Handle<eng::GameObject>> active;    // in the order handed out
  std::vector<eng::Handle<eng::GameObject>> inactive;  // the first goes out next; returns go last

  // The template's name, which every copy carries: its resource's file name ("Prefabs/Spark" is
  // "Spark").
  std::string TemplateName() const;

  void Init(eng::GameObject& parent);
  // `pos` and `ros` are world position and rotation (degrees); the copy stays under the pool.
  eng::GameObject* Active(eng::Vector3 pos, float ros);
  eng::GameObject* ActiveLocal(eng::Vector3 localPos, float localRos, eng::Transform* parent);
  void Deactive(eng::GameObject& obj);
  // From the last handed out to the first.
  void DeactiveAll();
  bool IsActive(const eng::GameObject& obj) const;

  static void Describe(eng::Fields<PoolOptions>& f);

 private:
  // A new copy under the container at world `pos`, `ros`; null when the template cannot be made.
  eng::GameObject* MakeCopy(eng::Vector3 pos, float ros) const;
  // The first waiting copy that still exists, taken out of `inactive`; null when none waits.
  eng::GameObject* TakeWaiting();
};

}  // namespace game
