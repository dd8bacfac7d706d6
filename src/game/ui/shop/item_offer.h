#pragma once
// One random cosmetic that is not owned yet, offered for a rewarded video. The item popup
// (ShopUnlockPopup) and the small offer icons (UnlockRandomItem) share the draw rule: a kind
// (hat or skin, whichever still has items to win, each equally likely), then one of that kind's
// values not owned, in ascending order, both drawn on the game's shared random generator. Rope
// styles are won in the shop only. Each draw is independent of the others.
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "game/ui/base_screen.h"
#include "game/ui/shop/shop_items.h"

namespace eng::ui {
class Image;
}  // namespace eng::ui

namespace game {

class ItemOffer : public BaseScreen {
 public:
  eng::Handle<eng::ui::Image> _icon;  // the offered item's picture
  int currentItemType = 0;            // the ShopDataType drawn: 1 a hat, 2 a skin
  eng::Handle<ShopLineItem> _currentLineItem;  // always none: ropes are not offered
  eng::Handle<ShopHatItem> _currentHatItem;
  eng::Handle<ShopSkinItem> _currentSkinItem;

  // Draws a new offer and shows this object, or hides it when nothing is left to offer.
  void TryGetRandomItem();

 protected:
  // Wears the offered item, making it owned; nothing when nothing is on offer.
  void WinOffer();

  template <class T>
  static void DescribeOffer(eng::Fields<T>& f) {
    f.Field("_icon", &T::_icon).Method("TryGetRandomItem", &T::TryGetRandomItem);
  }
};

}  // namespace game
