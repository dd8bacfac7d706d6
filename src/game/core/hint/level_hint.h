#pragma once
// A level's hint: numbered markers on the link targets in the order they must be caught.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"

namespace eng {
class GameObject;
}  // namespace eng

namespace game {

class Link;

// One step of a level's solution.
struct HintAttribute {
  eng::Handle<Link> link;
  // The TargetEffect that belongs to the hint; only its scene object is hidden, so any
  // component of that object serves.
  eng::Handle<eng::Component> targetEffect;
  eng::Handle<eng::GameObject> numberObj;

  static void Describe(eng::Fields<HintAttribute>& f);
};

class LevelHint final : public eng::Component {
 public:
  std::vector<HintAttribute> hintItems;
  std::vector<eng::Handle<eng::GameObject>> hideObjs;  // hidden while the hint shows

  void ShowHint();
  // Hides the markers; hideObjs stay hidden.
  void HideHint();
  // Marks the first step whose target is `link` as taken: its marker and effect disappear.
  void Link(game::Link& link);

  static void Describe(eng::Fields<LevelHint>& f);
};

}  // namespace game
