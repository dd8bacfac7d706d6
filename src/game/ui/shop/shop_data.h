#pragma once
// The authored data of one shop item. The catalogue itself (which items, their names and icons)
// is content: the shop popup's layout holds one item per value of each cosmetic kind.
#include <string>

#include "engine/core/fields.h"
#include "game/settings/shop_types.h"

namespace game {

struct ShopHatData {
  HatType Type = HatType::Normal;
  std::string AttachmentName;  // in the skeleton's "hair-item" slot; empty: no hat
  std::string IconUnlockPath = "Shop/HatReward/";  // the item's picture and its offer's

  static void Describe(eng::Fields<ShopHatData>& f) {
    f.Field("Type", &ShopHatData::Type)
        .Field("AttachmentName", &ShopHatData::AttachmentName)
        .Field("IconUnlockPath", &ShopHatData::IconUnlockPath);
  }
};

struct ShopSkinData {
  SkinType Type = SkinType::Normal;
  std::string SkinName;  // a skin of the skeleton; empty: its "skin-none"
  std::string IconUnlockPath = "Shop/SkinReward/";

  static void Describe(eng::Fields<ShopSkinData>& f) {
    f.Field("Type", &ShopSkinData::Type)
        .Field("SkinName", &ShopSkinData::SkinName)
        .Field("IconUnlockPath", &ShopSkinData::IconUnlockPath);
  }
};

struct ShopLineData {
  LineType Type = LineType::Line;
  std::string MaterialPath = "Shop/Line/";  // the rope's material, under Materials/
  std::string IconUnlockPath = "Shop/LineReward/";

  static void Describe(eng::Fields<ShopLineData>& f) {
    f.Field("Type", &ShopLineData::Type)
        .Field("MaterialPath", &ShopLineData::MaterialPath)
        .Field("IconUnlockPath", &ShopLineData::IconUnlockPath);
  }
};

}  // namespace game
