/*
 * Keeps which hat, skin and rope style is worn and which are owned, and runs each change along one
 * path: owned list, stored progress, worn item, badges, then an event for the listeners that dress
 * skeletons and ropes. The rules are written once as templates over the item type, and Kind
 * supplies what differs. InitData fills the lists from the store and has to run before badges and
 * taps can be right. The rest is the screen itself: tabs that follow their toggles, and a fade on
 * opening and closing.
 */
#include "game/ui/shop/shop_popup.h"

#include <algorithm>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/toggle.h"
#include "game/foundation/event_dispacher.h"
#include "game/foundation/event_name.h"
#include "game/settings/progress.h"
#include "game/settings/section_settings.h"
#include "game/ui/game_play.h"
#include "game/ui/shop/shop_services.h"
#include "game/ui/shop/unlock_random_item.h"
#include "game/ui/ui_controller.h"

namespace game {
namespace {

// What differs between the kinds: where the shop keeps them, how they are stored, what is told.
template <class Item>
struct Kind;

// Items, Owned and Worn return references into the popup, so Load and Change write its fields
// directly. A further kind needs a specialisation with this same set of members.
template <>
struct Kind<ShopHatItem> {
  static constexpr std::string_view kChanged = EventName::On_Hat_Changed;
  static auto& Items(ShopPopup& s) { return s.shopHatItems; }
  static auto& Owned(ShopPopup& s) { return s.ListHatActives; }
  static auto& Worn(ShopPopup& s) { return s.CurrentHat; }
  static std::vector<HatType> StoredOwned() { return SectionSettings::GetListHatActives(); }
  static HatType StoredWorn() { return SectionSettings::CurrentHatActive(); }
  static void OwnFirst(HatType t) { Progress::AddOwnedHatFirst(t); }
  static void Own(HatType t) { Progress::AddOwnedHat(t); }
  static void Wear(HatType t) { Progress::WearHat(t); }
};

template <>
struct Kind<ShopSkinItem> {
  static constexpr std::string_view kChanged = EventName::On_Skin_Changed;
  static auto& Items(ShopPopup& s) { return s.shopSkinItems; }
  static auto& Owned(ShopPopup& s) { return s.ListSkinActives; }
  static auto& Worn(ShopPopup& s) { return s.CurrentSkin; }
  static std::vector<SkinType> StoredOwned() { return SectionSettings::GetListSkinActives(); }
  static SkinType StoredWorn() { return SectionSettings::CurrentSkinActive(); }
  static void OwnFirst(SkinType t) { Progress::AddOwnedSkinFirst(t); }
  static void Own(SkinType t) { Progress::AddOwnedSkin(t); }
  static void Wear(SkinType t) { Progress::WearSkin(t); }
};

template <>
struct Kind<ShopLineItem> {
  static constexpr std::string_view kChanged = EventName::On_Line_Changed;
  static auto& Items(ShopPopup& s) { return s.shopLineItems; }
  static auto& Owned(ShopPopup& s) { return s.ListLineActives; }
  static auto& Worn(ShopPopup& s) { return s.CurrentLine; }
  static std::vector<LineType> StoredOwned() { return SectionSettings::GetListLineActives(); }
  static LineType StoredWorn() { return SectionSettings::CurrentLineActive(); }
  static void OwnFirst(LineType t) { Progress::AddOwnedLineFirst(t); }
  static void Own(LineType t) { Progress::AddOwnedLine(t); }
  static void Wear(LineType t) { Progress::WearLine(t); }
};

template <class E>
bool Contains(const std::vector<E>& list, E value) {
  return std::ranges::find(list, value) != list.end();
}

// Skips handles whose item is gone. With two items of one type the first in the list wins; with
// none the result is an empty handle.
template <class Item>
eng::Handle<Item> FirstOfType(const std::vector<eng::Handle<Item>>& items, typename Item::Type type) {
  for (const eng::Handle<Item>& h : items)
    if (Item* item = h.Get(); item && item->Data.Type == type) return h;
  return nullptr;
}

// Redraws the whole kind, because a change affects two items at least: the one taken off and the
// one put on.
template <class Item>
void UpdateAll(ShopPopup& shop) {
  for (const eng::Handle<Item>& h : Kind<Item>::Items(shop))
    if (Item* item = h.Get()) shop.UpdateItem(*item);
}

template <class Item>
void Load(ShopPopup& shop) {
  using K = Kind<Item>;
  auto& items = K::Items(shop);
  auto& owned = K::Owned(shop);
  // If no item has the stored type, nothing counts as worn and the second repair below is skipped.
  K::Worn(shop) = FirstOfType(items, K::StoredWorn());
  // This replaces the list, so loading twice does not double its entries.
  owned = K::StoredOwned();
  // The free item is owned from the first start; a stored list without it gets it in front.
  if (Item* free = items.empty() ? nullptr : items.front().Get(); free && !Contains(owned, free->Data.Type)) {
    // The first item in the list is the free one, so its position matters. With A in front, a
    // stored list of B, C becomes A, B, C, both here and in the store.
    owned.insert(owned.begin(), free->Data.Type);
    K::OwnFirst(free->Data.Type);
  }
  // The worn item is always owned: a stored owned list that lost it gets it back.
  if (Item* worn = K::Worn(shop).Get(); worn && !Contains(owned, worn->Data.Type)) {
    eng::Log::Warning("shop: the worn \"" + std::string(eng::EnumToString(worn->Data.Type)) +
                      "\" was not in the owned list; it is owned again");
    owned.push_back(worn->Data.Type);
    K::Own(worn->Data.Type);
  }
}

// Wears `type`, adding it to the owned list if it is new. It does not ask whether the player may
// have it: ClickItem checks that before calling.
template <class Item>
void Change(ShopPopup& shop, typename Item::Type type) {
  using K = Kind<Item>;
  auto& owned = K::Owned(shop);
  if (!Contains(owned, type)) owned.push_back(type);
  K::Wear(type);
  // The worn handle has to be set before the two calls below, since the badges and the event's
  // listeners both read it.
  K::Worn(shop) = FirstOfType(K::Items(shop), type);
  UpdateAll<Item>(shop);
  EventDispacher<>::Dispatch(K::kChanged);
}

void SetActive(const eng::Handle<eng::GameObject>& object, bool active) {
  if (eng::GameObject* o = object.Get()) o->SetActive(active);
}

// An unset toggle counts as off.
bool IsOn(const eng::Handle<eng::ui::Toggle>& toggle) {
  const eng::ui::Toggle* t = toggle.Get();
  return t && t->isOn;
}

// The in-game bar's offer may be the item just won.
void RedrawBarOffer() {
  // Any link of this chain may be unset, and then nothing is redrawn. Otherwise a new offer is
  // drawn even if the old one was a different item.
  UIController* ui = UIController::instance.Get();
  GamePlay* bar = ui ? ui->gamePlay.Get() : nullptr;
  if (UnlockRandomItem* offer = bar ? bar->_unlockRandomItem.Get() : nullptr) offer->TryGetRandomItem();
}

}  // namespace

// Looked up afresh on each call and null while there is no UI controller or no shop popup, so
// callers must check it.
ShopPopup* ShopPopup::Current() {
  UIController* ui = UIController::instance.Get();
  return ui ? ui->shopPopup.Get() : nullptr;
}

// Reads all three kinds from the store, repairs their owned lists, and only then draws the badges
// from them.
void ShopPopup::InitData() {
  Load<ShopHatItem>(*this);
  Load<ShopSkinItem>(*this);
  Load<ShopLineItem>(*this);
  UpdateAll<ShopHatItem>(*this);
  UpdateAll<ShopSkinItem>(*this);
  UpdateAll<ShopLineItem>(*this);
}

void ShopPopup::ChangeHat(HatType hatType) {
  Change<ShopHatItem>(*this, hatType);
}

void ShopPopup::ChangeSkin(SkinType skinType) {
  Change<ShopSkinItem>(*this, skinType);
}

void ShopPopup::ChangeLine(LineType lineType) {
  Change<ShopLineItem>(*this, lineType);
}

template <class Item>
void ShopPopup::UpdateItem(Item& item) {
  // Worn is decided by type, not by identity, so two items of the same type would both show as
  // worn.
  const Item* worn = Kind<Item>::Worn(*this).Get();
  item.ShowBadges(worn && worn->Data.Type == item.Data.Type, Contains(Kind<Item>::Owned(*this), item.Data.Type));
}

template <class Item>
void ShopPopup::ClickItem(Item& item) {
  // Tapping the worn item ends here, with no video, store write or event.
  if (Kind<Item>::Worn(*this) == eng::Handle<Item>(&item)) return;
  const typename Item::Type type = item.Data.Type;
  // An owned item is put on at once; only one that is not owned leads to the video.
  if (Contains(Kind<Item>::Owned(*this), type)) {
    Change<Item>(*this, type);
    return;
  }
  // The callback keeps a copy of the type and looks the shop up again when it runs, so it depends
  // on neither this popup nor the tapped item still existing.
  ShowRewardedVideo([type] {
    if (ShopPopup* shop = Current()) Change<Item>(*shop, type);
    // Only this path adds to what is owned, so the owned branch above has no offer to redraw.
    RedrawBarOffer();
  });
}

// The item classes call these templates from another file while the bodies are here, so each item
// type must be instantiated explicitly.
template void ShopPopup::UpdateItem(ShopHatItem&);
template void ShopPopup::UpdateItem(ShopSkinItem&);
template void ShopPopup::UpdateItem(ShopLineItem&);
template void ShopPopup::ClickItem(ShopHatItem&);
template void ShopPopup::ClickItem(ShopSkinItem&);
template void ShopPopup::ClickItem(ShopLineItem&);

// The argument is ignored and the toggles are read instead, so it does not matter which of them
// reported or whether it went on or off. With several on, hat comes before skin and skin before
// line; with none on, all three tabs stay hidden.
void ShopPopup::OnToggleChange(bool) {
  SetActive(_hatTab, false);
  SetActive(_skinTab, false);
  SetActive(_lineTab, false);
  if (IsOn(_hatToggle)) SetActive(_hatTab, true);
  else if (IsOn(_skinToggle)) SetActive(_skinTab, true);
  else if (IsOn(_lineToggle)) SetActive(_lineTab, true);
}

void ShopPopup::OnOpen() {
  // The base class opens the screen first; without a container it simply opens with no fade.
  BaseScreen::OnOpen();
  if (eng::ui::CanvasGroup* group = container.Get()) {
    eng::Tween::Kill(*group);  // a closing fade must not hide the shop opened again meanwhile
    eng::DoFade(*group, 1, kFadeSeconds);
  }
}

void ShopPopup::OnClose() {
  eng::ui::CanvasGroup* group = container.Get();
  // With nothing to fade there is no completion to wait for, so the screen closes at once.
  if (!group) {
    BaseScreen::OnClose();
    return;
  }
  // Stops an opening fade that is still running, which would otherwise pull the same alpha the
  // other way.
  eng::Tween::Kill(*group);
  // The base close waits for the end of the fade, so the screen stays open while it fades out. The
  // handle, checked on completion, covers a popup destroyed in the meantime.
  eng::DoFade(*group, 0, kFadeSeconds).OnComplete([self = eng::Handle<ShopPopup>(this)] {
    // The qualified call reaches the base version; a plain OnClose would enter this override again
    // and start another fade.
    if (ShopPopup* shop = self.Get()) shop->BaseScreen::OnClose();
  });
}

// The name "OnToggleChange" is bound to OnToggleChangeAuthored, not to the overload taking a bool
// above.
void ShopPopup::Describe(eng::Fields<ShopPopup>& f) {
  f.Field("container", &ShopPopup::container)
      .Field("shopHatItems", &ShopPopup::shopHatItems)
      .Field("shopSkinItems", &ShopPopup::shopSkinItems)
      .Field("shopLineItems", &ShopPopup::shopLineItems)
      .Field("_lineToggle", &ShopPopup::_lineToggle)
      .Field("_hatToggle", &ShopPopup::_hatToggle)
      .Field("_skinToggle", &ShopPopup::_skinToggle)
      .Field("_vehicleToggle", &ShopPopup::_vehicleToggle)
      .Field("_lineTab", &ShopPopup::_lineTab)
      .Field("_hatTab", &ShopPopup::_hatTab)
      .Field("_skinTab", &ShopPopup::_skinTab)
      .Field("_vehicleTab", &ShopPopup::_vehicleTab)
      .Method("OnOpen", &ShopPopup::OnOpen)
      .Method("OnClose", &ShopPopup::OnClose)
      .Method("OnToggleChange", &ShopPopup::OnToggleChangeAuthored);
}

}  // namespace game
