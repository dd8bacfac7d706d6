#pragma once
// The random item offer that pops up after some level loads.
#include "engine/core/fields.h"
#include "game/ui/base_screen.h"

namespace game {

class ShopUnlockPopup final : public BaseScreen {
 public:
  // False once every hat and every skin is owned: there is nothing left to offer.
  bool CanOpen() const;

  static void Describe(eng::Fields<ShopUnlockPopup>& f);
};

}  // namespace game
