/*
 * Draws a random hat or skin that the player does not own, shows its picture, and later puts it on
 * when it is won. TryGetRandomItem leaves its result in the hat or skin handle, and WinOffer reads
 * it from there, so a draw has to come first. Ownership is read from the shop popup, and the win
 * goes back through it.
 */
#include "game/ui/shop/item_offer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/ui/image.h"
#include "game/ui/shop/shop_popup.h"

namespace game {
namespace {

// The values of E not in `owned`, in ascending order of value.
template <class E>
std::vector<E> NotOwned(const std::vector<E>& owned) {
  std::vector<E> candidates;
  // With values 0 to 3 of which 0 and 2 are owned, the candidates are 1 and 3.
  for (const auto& [member, name] : eng::EnumMembers<E>::kList)
    if (std::ranges::find(owned, member) == owned.end()) candidates.push_back(member);
  // Sorting makes the drawn index mean the same value whatever the order of the name table.
  std::ranges::sort(candidates);
  return candidates;
}

template <class Item>
eng::Handle<Item> Pick(const std::vector<eng::Handle<Item>>& items, const std::vector<typename Item::Type>& owned) {
  std::vector<typename Item::Type> candidates = NotOwned(owned);
  if (candidates.empty()) return nullptr;
  // The index stays in bounds because the range's upper end is left out; the empty list was turned
  // away above.
  const auto pick = candidates[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(candidates.size())))];
  // The draw is over enum values, not over items, so a value without an item in the shop ends in
  // the error below.
  for (const eng::Handle<Item>& h : items)
    if (Item* item = h.Get(); item && item->Data.Type == pick) return h;
  eng::Log::Error("shop: no item for \"" + eng::EnumToString(pick) + "\" to offer");
  return nullptr;
}

}  // namespace

void ItemOffer::TryGetRandomItem() {
  ShopPopup* shop = ShopPopup::Current();
  if (!shop || (shop->OwnsAllHats() && shop->OwnsAllSkins())) {
    gameObject().SetActive(false);
    return;
  }
  // Both kinds are cleared first, since WinOffer looks at the hat before the skin and would
  // otherwise award an earlier draw.
  _currentLineItem = nullptr;
  _currentHatItem = nullptr;
  _currentSkinItem = nullptr;
  std::vector<int> kinds;
  if (!shop->OwnsAllHats()) kinds.push_back(static_cast<int>(ShopDataType::Hat));
  if (!shop->OwnsAllSkins()) kinds.push_back(static_cast<int>(ShopDataType::Skin));
  currentItemType = kinds[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(kinds.size())))];
  std::string icon;
  if (currentItemType == static_cast<int>(ShopDataType::Hat)) {
    _currentHatItem = Pick(shop->shopHatItems, shop->ListHatActives);
    if (ShopHatItem* item = _currentHatItem.Get()) icon = item->Data.IconUnlockPath;
  } else {
    _currentSkinItem = Pick(shop->shopSkinItems, shop->ListSkinActives);
    if (ShopSkinItem* item = _currentSkinItem.Get()) icon = item->Data.IconUnlockPath;
  }
  // Pick can still come back empty; the other kind is not tried then, and the offer hides.
  if (!_currentHatItem && !_currentSkinItem) {
    gameObject().SetActive(false);
    return;
  }
  if (eng::ui::Image* image = _icon.Get()) SetIconSprite(*image, icon);
  gameObject().SetActive(true);
}

void ItemOffer::WinOffer() {
  ShopPopup* shop = ShopPopup::Current();
  if (!shop) return;
  // The handles stay set afterwards; a fresh offer takes another TryGetRandomItem.
  if (ShopHatItem* hat = _currentHatItem.Get()) shop->ChangeHat(hat->Data.Type);
  else if (ShopSkinItem* skin = _currentSkinItem.Get()) shop->ChangeSkin(skin->Data.Type);
}

}  // namespace game
