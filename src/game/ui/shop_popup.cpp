/*
 * Registers the screen's open and close methods under their names.
 */
#include "game/ui/shop_popup.h"

namespace game {

void ShopPopup::Describe(eng::Fields<ShopPopup>& f) {
  f.Method("OnOpen", &ShopPopup::OnOpen).Method("OnClose", &ShopPopup::OnClose);
}

}  // namespace game
