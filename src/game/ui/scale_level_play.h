#pragma once
// Shrinks its object, once, on screens narrower than 1:2, so what was laid out for 1:2 still
// fits across: on 9:19.5 to 0.923 of its size; 9:16 and wider stay as they are.
#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace game {

class ScaleLevelPlay final : public eng::Component {
 public:
  float scaleheight = 0;  // screen width over height, times 2; set when the object wakes

  void Awake() override;

  static void Describe(eng::Fields<ScaleLevelPlay>& f);
};

}  // namespace game
