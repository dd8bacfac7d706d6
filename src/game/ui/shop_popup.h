#pragma once
// The cosmetics shop. So far only a screen that opens and closes; its catalogue, and the loading
// of owned items at start-up, come with the shop itself.
#include "engine/core/fields.h"
#include "game/ui/base_screen.h"

namespace game {

class ShopPopup final : public BaseScreen {
 public:
  static void Describe(eng::Fields<ShopPopup>& f);
};

}  // namespace game
