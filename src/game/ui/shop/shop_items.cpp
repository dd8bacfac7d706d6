/*
 * Draws a shop item's picture and badges and passes its taps on. The shop popup decides: an item
 * hands itself over in UpdateUI or OnItemClick, and the popup answers by calling ShowBadges on it.
 * Without a current shop popup both calls do nothing.
 */
#include "game/ui/shop/shop_items.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "game/ui/shop/shop_popup.h"

namespace game {
namespace {

void SetActive(const eng::Handle<eng::GameObject>& object, bool active) {
  if (eng::GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

void SetIconSprite(eng::ui::Image& icon, const std::string& path) {
  icon.sprite = eng::Sprite::LoadAsset(path);
  // Disabling the image when no sprite came back keeps a blank block off the screen; a later
  // successful load enables it again.
  icon.SetEnabled(icon.sprite != nullptr);
}

template <class DataT>
void ShopItem<DataT>::ShowBadges(bool worn, bool owned) {
  // All three are cleared first because the state may have changed in any direction. An item that
  // is owned but not worn ends with no badge.
  SetActive(_adsIcon, false);
  SetActive(_tickIcon, false);
  SetActive(_useObj, false);
  if (worn) {
    SetActive(_useObj, true);
    SetActive(_tickIcon, true);
  } else if (!owned) {
    SetActive(_adsIcon, true);
  }
}

template <class DataT>
void ShopItem<DataT>::Awake() {
  if (eng::ui::Image* icon = _icon.Get()) SetIconSprite(*icon, Data.IconUnlockPath);
}

// The template's bodies live in this file, so other files can link only to the instances made
// here; a new data type needs its own line.
template class ShopItem<ShopHatData>;
template class ShopItem<ShopSkinData>;
template class ShopItem<ShopLineData>;

void ShopHatItem::UpdateUI() {
  // The concrete type of *this selects the popup's template instance, which is why these small
  // methods are repeated per class and not placed in ShopItem.
  if (ShopPopup* shop = ShopPopup::Current()) shop->UpdateItem(*this);
}
void ShopHatItem::OnItemClick() {
  if (ShopPopup* shop = ShopPopup::Current()) shop->ClickItem(*this);
}
void ShopSkinItem::UpdateUI() {
  if (ShopPopup* shop = ShopPopup::Current()) shop->UpdateItem(*this);
}
void ShopSkinItem::OnItemClick() {
  if (ShopPopup* shop = ShopPopup::Current()) shop->ClickItem(*this);
}
void ShopLineItem::UpdateUI() {
  if (ShopPopup* shop = ShopPopup::Current()) shop->UpdateItem(*this);
}
void ShopLineItem::OnItemClick() {
  if (ShopPopup* shop = ShopPopup::Current()) shop->ClickItem(*this);
}

void ShopHatItem::Describe(eng::Fields<ShopHatItem>& f) {
  DescribeItem(f);
}
void ShopSkinItem::Describe(eng::Fields<ShopSkinItem>& f) {
  DescribeItem(f);
}
void ShopLineItem::Describe(eng::Fields<ShopLineItem>& f) {
  DescribeItem(f);
}

}  // namespace game
