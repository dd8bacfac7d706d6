#pragma once
// The popups that follow a won and a lost level.
#include "engine/core/fields.h"
#include "game/ui/base_screen.h"

namespace game {

class WinPopup final : public BaseScreen {
 public:
  static void Describe(eng::Fields<WinPopup>& f);
};

class LosePopup final : public BaseScreen {
 public:
  static void Describe(eng::Fields<LosePopup>& f);
};

}  // namespace game
