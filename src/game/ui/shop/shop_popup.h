#pragma once
// The cosmetics shop: what the character wears (a hat, a skin, the hand's rope) and what the
// player owns. Owned lists only grow and hold each item once; the worn item is always owned.
// Every change is stored through Progress and announced on the event bus ("On_Hat_Changed",
// "On_Skin_Changed", "On_Line_Changed"), once per change, so each dressed skeleton follows.
// InitData runs at start-up, before anything reads the shop; the data lives while the panel
// object lives, shown or not.
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "game/settings/shop_types.h"
#include "game/ui/base_screen.h"
#include "game/ui/shop/shop_items.h"

namespace eng {
class GameObject;
namespace ui {
class CanvasGroup;
class Toggle;
}  // namespace ui
}  // namespace eng

namespace game {

class ShopPopup final : public BaseScreen {
 public:
  static constexpr float kFadeSeconds = 0.5f;

  eng::Handle<eng::ui::CanvasGroup> container;
  // Every item of a kind, in layout order; the first is the free one.
  std::vector<eng::Handle<ShopHatItem>> shopHatItems;
  std::vector<eng::Handle<ShopSkinItem>> shopSkinItems;
  std::vector<eng::Handle<ShopLineItem>> shopLineItems;
  eng::Handle<eng::ui::Toggle> _lineToggle, _hatToggle, _skinToggle, _vehicleToggle;
  eng::Handle<eng::GameObject> _lineTab, _hatTab, _skinTab, _vehicleTab;

  // Owned items in order of acquisition, and the worn ones (null until InitData, or when the
  // stored worn value has no item).
  std::vector<HatType> ListHatActives;
  std::vector<SkinType> ListSkinActives;
  std::vector<LineType> ListLineActives;
  eng::Handle<ShopHatItem> CurrentHat;
  eng::Handle<ShopSkinItem> CurrentSkin;
  eng::Handle<ShopLineItem> CurrentLine;

  // The shop linked from the UI controller, or null.
  static ShopPopup* Current();

  void InitData();
  void OnOpen() override;
  void OnClose() override;
  void OnToggleChange(bool isOn);
  // Makes the item owned (appended, stored once) and worn, refreshes the kind's badges and
  // announces the change.
  void ChangeHat(HatType hatType);
  void ChangeSkin(SkinType skinType);
  void ChangeLine(LineType lineType);

  // What an item's UpdateUI and OnItemClick do.
  template <class Item>
  void UpdateItem(Item& item);
  template <class Item>
  void ClickItem(Item& item);

  bool OwnsAllHats() const { return ListHatActives.size() >= shopHatItems.size(); }
  bool OwnsAllSkins() const { return ListSkinActives.size() >= shopSkinItems.size(); }

  static void Describe(eng::Fields<ShopPopup>& f);

 private:
  void OnToggleChangeAuthored() { OnToggleChange(true); }
};

}  // namespace game
