#pragma once
// The small offer icon on the in-game bar and on the win popup: one random item to win by video.
// The reward wears the item and hides this icon; the other offers are not redrawn.
#include "engine/core/fields.h"
#include "game/ui/shop/item_offer.h"

namespace game {

class UnlockRandomItem final : public ItemOffer {
 public:
  void OnItemClick();

  static void Describe(eng::Fields<UnlockRandomItem>& f);

 private:
  void Rewarded();
};

}  // namespace game
