#pragma once
// One item button of the shop: its data, its picture and its three badges. The rules (what a tap
// does, which badges show) live in ShopPopup; an item only asks it.
#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "game/ui/shop/shop_data.h"

namespace eng {
class GameObject;
namespace ui {
class Image;
}  // namespace ui
}  // namespace eng

namespace game {

// Shows the picture at `path` in `icon`; a picture not drawn yet leaves the icon empty (one error
// line names it), never a plain block.
void SetIconSprite(eng::ui::Image& icon, const std::string& path);

template <class DataT>
class ShopItem : public eng::Component {
 public:
  using Data_t = DataT;
  using Type = decltype(DataT::Type);

  DataT Data;
  eng::Handle<eng::GameObject> _adsIcon;   // video badge: not owned
  eng::Handle<eng::GameObject> _tickIcon;  // tick: worn
  eng::Handle<eng::GameObject> _useObj;    // in-use marker: worn
  eng::Handle<eng::ui::Image> _icon;       // the item's picture, loaded from Data.IconUnlockPath

  // Hides the three badges, then shows the tick and the in-use marker when worn, else the video
  // badge when not owned.
  void ShowBadges(bool worn, bool owned);

  void Awake() override;

 protected:
  template <class Item>
  static void DescribeItem(eng::Fields<Item>& f) {
    f.Field("Data", &Item::Data)
        .Field("_adsIcon", &Item::_adsIcon)
        .Field("_tickIcon", &Item::_tickIcon)
        .Field("_useObj", &Item::_useObj)
        .Field("_icon", &Item::_icon)
        .Method("UpdateUI", &Item::UpdateUI)
        .Method("OnItemClick", &Item::OnItemClick);
  }
};

class ShopHatItem final : public ShopItem<ShopHatData> {
 public:
  void UpdateUI();
  void OnItemClick();
  static void Describe(eng::Fields<ShopHatItem>& f);
};

class ShopSkinItem final : public ShopItem<ShopSkinData> {
 public:
  void UpdateUI();
  void OnItemClick();
  static void Describe(eng::Fields<ShopSkinItem>& f);
};

// A rope style: worn by the hand's rope while it flies.
class ShopLineItem final : public ShopItem<ShopLineData> {
 public:
  void UpdateUI();
  void OnItemClick();
  static void Describe(eng::Fields<ShopLineItem>& f);
};

}  // namespace game
