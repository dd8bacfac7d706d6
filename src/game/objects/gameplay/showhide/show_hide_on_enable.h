#pragma once
// Each time its object is enabled: delayToShowHide seconds later, shows one list and then hides
// another. The delayed step lives on this component, so hiding the object before it runs drops
// it; the next enabling schedules afresh.
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "game/foundation/object_switch.h"

namespace game {

class ShowHideOnEnable final : public eng::Component {
 public:
  ObjectList showObjs;
  ObjectList hideObjs;
  float delayToShowHide = 0;  // seconds after the object is enabled

  void OnEnable() override;

  static void Describe(eng::Fields<ShowHideOnEnable>& f);
};

}  // namespace game
