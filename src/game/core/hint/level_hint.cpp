/*
 * Switches the scene objects of a level's hint on and off. ShowHint turns on the numbered markers,
 * and Link takes them away one by one as their targets are caught.
 */
#include "game/core/hint/level_hint.h"

#include "engine/core/game_object.h"
#include "game/core/link/link.h"
#include "game/foundation/object_switch.h"

namespace game {
void HintAttribute::Describe(eng::Fields<HintAttribute>& f) {
  f.Field("link", &HintAttribute::link)
      .Field("targetEffect", &HintAttribute::targetEffect)
      .Field("numberObj", &HintAttribute::numberObj);
}

void LevelHint::ShowHint() {
  // Link keeps no record of the steps taken, so showing the hint again brings back their markers
  // too.
  for (const HintAttribute& item : hintItems) SetActiveIfSet(item.numberObj, true);
  SetAllActive(hideObjs, false);
}

void LevelHint::HideHint() {
  for (const HintAttribute& item : hintItems) SetActiveIfSet(item.numberObj, false);
}

void LevelHint::Link(game::Link& link) {
  // The items store handles, so the reference is wrapped in one to be compared with them.
  const eng::Handle<game::Link> target(&link);
  for (const HintAttribute& item : hintItems) {
    if (item.link != target) continue;
    SetActiveIfSet(item.numberObj, false);
    if (eng::Component* effect = item.targetEffect.Get()) effect->gameObject().SetActive(false);
    return;
  }
}

void LevelHint::Describe(eng::Fields<LevelHint>& f) {
  f.Field("hintItems", &LevelHint::hintItems)
      .Field("hideObjs", &LevelHint::hideObjs)
      .Method("ShowHint", &LevelHint::ShowHint)
      .Method("HideHint", &LevelHint::HideHint);
}

}  // namespace game
