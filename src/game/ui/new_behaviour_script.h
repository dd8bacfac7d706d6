#pragma once
// Names a skeleton slot and attachment on a scene object; nothing reads them.
#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace game {

class NewBehaviourScript final : public eng::Component {
 public:
  std::string _slot;
  std::string _attachment;

  static void Describe(eng::Fields<NewBehaviourScript>& f) {
    f.Field("_slot", &NewBehaviourScript::_slot).Field("_attachment", &NewBehaviourScript::_attachment);
  }
};

}  // namespace game
