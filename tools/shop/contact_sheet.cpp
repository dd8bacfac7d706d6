// Draws every item of the shop's catalogue, as the shop shows it and on the character in three
// poses (idle, a swing, the win), into one PNG for reviewing the art. Ropes show their icon and a
// strip of their tile instead of poses.
//
//   SDL_VIDEODRIVER=dummy build/release/tools/shop/shop_contact_sheet sheet.png
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/register_engine_components.h"
#include "engine/content/instantiate.h"
#include "engine/content/template.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/material.h"
#include "engine/render/render_device.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite.h"
#include "engine/ui/skeleton_graphic.h"
#include "game/setup/game_setup.h"
#include "game/ui/register_screen_components.h"
#include "game/ui/shop/shop_popup.h"

namespace {

using nlohmann::json;

// All sizes are pixels of the sheet. A row is 150 high, while its label, tile and poses each sit
// in columns 130 wide.
constexpr int kRow = 150;
constexpr int kLabel = 130;
constexpr int kCell = 130;
// One block holds the label column and four cells, the tile and three poses, then a gap of 40: 130
// + 4 * 130 + 40 = 690. A fourth pose would need a wider block, or it would run into the next one.
constexpr int kBlock = kLabel + 4 * kCell + 40;
constexpr int kTitle = 70;
constexpr const char* kHatSlot = "hair-item";

// A moment of an animation, with `time` handed to the track as its position.
struct Pose {
  const char* animation;
  float time;
};
// The figures pick their pose by index modulo 3, and the hat and skin loops make three figures per
// item. All of these have to change together with the length of this table.
constexpr Pose kPoses[] = {{"idle", 0.4f}, {"z-fly-left-right", 0.2f}, {"win", 0.9f}};

// Places a box by its top left corner, measured down from the parent's top left corner. The
// layout's y axis points up, so y changes sign: Rect(20, 70, ...) gets the anchored position (20,
// -70).
json Rect(int x, int y, int w, int h) {
  return {{"component", "RectTransform"}, {"anchorMin", {0, 1}}, {"anchorMax", {0, 1}}, {"pivot", {0, 1}},
          {"anchoredPosition", {x, -y}}, {"sizeDelta", {w, h}}};
}

json Label(const std::string& text, int x, int y, int w, int h, int size) {
  return {{"name", "Label"},
          {"components", {Rect(x, y, w, h), {{"component", "Text"}, {"text", text}, {"fontSize", size},
                                              {"alignment", "MiddleLeft"}, {"raycastTarget", false}}}}};
}

json Picture(const std::string& sprite, int x, int y, int w, int h) {
  return {{"name", "Picture"},
          {"components", {Rect(x, y, w, h), {{"component", "Image"}, {"sprite", sprite}, {"preserveAspect", true},
                                              {"raycastTarget", false}}}}};
}

// The item's picture on the shop's tile; a picture not drawn yet leaves the tile empty.
json Tile(const std::string& icon, int x, int y) {
  // The tile is 120 square in a cell of 130, which leaves 10 between neighbours.
  json tile = {{"name", "Tile"}, {"components", {Rect(x, y, kCell - 10, kCell - 10),
                                                  {{"component", "Image"}, {"sprite", "UI/Shop/item-frame"}}}}};
  // Asked before the child is made, so a missing icon never gets as far as an Image with a sprite
  // that cannot load.
  if (eng::Sprite::LoadAsset(icon)) {
    // The zero rectangle is only a placeholder. Picture puts its RectTransform first in the
    // components, so index 0 can be swapped for one that stretches with the tile.
    json picture = Picture(icon, 0, 0, 0, 0);
    // With the anchors at the tile's corners the size is relative to it: 120 - 26 leaves a picture
    // of 94, or 13 of frame on each side.
    picture["components"][0] = {{"component", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}},
                                {"sizeDelta", {-26, -26}}};
    tile["children"] = json::array({picture});
  }
  return tile;
}

json Figure(int x, int y) {
  // The pivot is the middle of the bottom edge, so the figure is placed by where it stands. For y
  // = 0 that is 150 - 34 = 116 below the top of the row, and x + 65 centres it in its cell.
  json rect = {{"component", "RectTransform"}, {"anchorMin", {0, 1}}, {"anchorMax", {0, 1}}, {"pivot", {0.5, 0}},
               {"anchoredPosition", {x + kCell / 2, -(y + kRow - 34)}}, {"sizeDelta", {kCell, kRow}}};
  return {{"name", "Figure"},
          {"components", {rect, {{"component", "SkeletonGraphic"}, {"skeletonData", "Charactor"},
                                 {"animationName", "idle"}, {"loop", true}, {"raycastTarget", false}}}}};
}

// What one figure wears. It is kept beside the JSON because skins and attachments are set on the
// live skeleton after the sheet is instantiated.
struct Dressing {
  std::string skin;        // empty: leave the skin
  std::string attachment;  // with `hat`: the hat attachment, empty for none
  // Needed because an empty `attachment` is a real request, to clear the slot. Without the flag it
  // could not be told from a skin figure, whose hat slot is left alone.
  bool hat = false;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT.png\n", argv[0]);
    return 2;
  }
  // Layouts name their components as strings, so the types are registered before the first layout
  // is instantiated.
  eng::RegisterEngineComponents(eng::ComponentRegistry::Global());
  game::RegisterGameComponents(eng::ComponentRegistry::Global());
  game::RegisterScreenComponents(eng::ComponentRegistry::Global());
  // The catalogue as the shop holds it; the layout's root stays inactive, so nothing of it shows.
  eng::Time::Reset();
  auto scene = std::make_unique<eng::Scene>();
  eng::GameObject* shopObject = eng::Instantiate("Prefabs/UI/ShopPopup");
  game::ShopPopup* shop = shopObject ? shopObject->GetComponent<game::ShopPopup>() : nullptr;
  // Covers both a layout that did not load and one whose root has no ShopPopup.
  if (!shop) {
    eng::Log::Error("shop sheet: the shop's layout does not load");
    return 1;
  }

  // One block per kind: a title, then one row per item.
  json sheet = {{"name", "Sheet"}, {"components", {{{"component", "Canvas"}}}}, {"children", json::array()}};
  // Goes in first and stretches over the whole canvas, so the titles and rows that follow are
  // drawn on top of it.
  sheet["children"].push_back({{"name", "Paper"}, {"components", {{{"component", "RectTransform"}, {"anchorMin", {0, 0}},
                                                                   {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}},
                                                                  {{"component", "Image"}, {"color", "#E7F3FF"}}}}});
  // Matched to the figures by index alone. Each Figure added below needs one push here at the same
  // point, and ropes add neither.
  std::vector<Dressing> dressings;  // per figure, in the order the figures are made
  // Makes a row without its poses. The children's positions are relative to the row, so only the
  // row itself depends on block and index: block 1, index 2 lies at x = 20 + 690 = 710, y = 70 + 2
  // * 150 = 370.
  auto row = [&](int block, int index, const std::string& name, const std::string& icon) {
    const int x = 20 + block * kBlock, y = kTitle + index * kRow;
    json children = {Label(name, 0, 0, kLabel, kRow - 10, 28), Tile(icon, kLabel, 10)};
    return std::make_pair(json{{"name", name}, {"components", {Rect(x, y, kBlock, kRow)}}, {"children", children}},
                          std::make_pair(x, y));
  };
  int maxRows = 0;
  auto title = [&](int block, const char* text) {
    sheet["children"].push_back(Label(text, 20 + block * kBlock, 10, kBlock, 50, 40));
  };
  title(0, "HATS");
  title(1, "SKINS");
  title(2, "ROPES");
  int i = 0;
  for (const auto& h : shop->shopHatItems) {
    auto [item, at] = row(0, i++, eng::EnumToString(h->Data.Type), h->Data.IconUnlockPath);
    for (int p = 0; p < 3; ++p) {
      // The poses stand in the cells after the tile, at x = 260, 390 and 520 within the row.
      item["children"].push_back(Figure(kLabel + kCell * (p + 1), 0));
      dressings.push_back({"", h->Data.AttachmentName, true});
    }
    // Pushed last, since push_back copies the row and figures added afterwards would be lost.
    sheet["children"].push_back(item);
  }
  maxRows = std::max(maxRows, i);
  i = 0;
  for (const auto& s : shop->shopSkinItems) {
    auto [item, at] = row(1, i++, eng::EnumToString(s->Data.Type), s->Data.IconUnlockPath);
    for (int p = 0; p < 3; ++p) {
      item["children"].push_back(Figure(kLabel + kCell * (p + 1), 0));
      // An item with no skin name gets "skin-none" by name, because an empty string in a Dressing
      // means that the skin is not touched.
      dressings.push_back({s->Data.SkinName.empty() ? "skin-none" : s->Data.SkinName, "", false});
    }
    sheet["children"].push_back(item);
  }
  maxRows = std::max(maxRows, i);
  i = 0;
  for (const auto& l : shop->shopLineItems) {
    const std::string name = eng::EnumToString(l->Data.Type);
    auto [item, at] = row(2, i++, name, l->Data.IconUnlockPath);
    // The rope as the hand draws it: the tile repeated, or plain gold.
    std::shared_ptr<eng::Material> material = eng::Material::LoadAsset(l->Data.MaterialPath);
    // Null when the material does not load or has no texture. Both cases fall through to the plain
    // bar.
    if (const eng::Sprite* tile = material ? material->texture.get() : nullptr) {
      // Scales the tile to a height of 40 and keeps its proportions: one of 64 x 32 becomes 80
      // wide.
      const int w = static_cast<int>(40 * tile->size().x / tile->size().y);
      // Only whole tiles are laid, within the width of three cells. At 80 wide, four fit, as a
      // fifth would reach 400 and the limit is 390.
      for (int k = 0; (k + 1) * w <= 3 * kCell; ++k)
        item["children"].push_back(Picture(tile->name(), kLabel + kCell + 10 + k * w, 50, w, 40));
    } else {
      item["children"].push_back({{"name", "Plain"}, {"components", {Rect(kLabel + kCell + 10, 56, 3 * kCell, 28),
                                                                     {{"component", "Image"}, {"color", "#FFB703"}}}}});
    }
    sheet["children"].push_back(item);
  }
  // The width is fixed at 40 + 3 * 690 = 2110. The height follows the row count: ten rows give 70
  // + 1500 + 20 = 1590.
  const int width = 40 + 3 * kBlock, height = kTitle + maxRows * kRow + 20;

  eng::Input::SetScreenSize(width, height);
  std::unique_ptr<eng::RenderDevice> device = eng::RenderDevice::CreateHeadless(width, height);
  // The render system gets a plain pointer, and `device` here keeps the ownership.
  scene->Service<eng::RenderSystem>().SetDevice(device.get());
  // The sheet goes through text so that it is parsed and instantiated like a layout read from a
  // file.
  std::shared_ptr<eng::Template> tmpl = eng::Template::Parse(sheet.dump(), "ShopSheet.json");
  eng::GameObject* root = tmpl ? eng::Instantiate(*tmpl) : nullptr;
  if (!root) return 1;
  // In hierarchy order, which is the order the figures were made in.
  std::vector<eng::ui::SkeletonGraphic*> figures = root->GetComponentsInChildren<eng::ui::SkeletonGraphic>();
  // The search starts at the sheet's own root, so a skeleton in the shop's layout cannot shift the
  // indices.
  for (size_t f = 0; f < figures.size() && f < dressings.size(); ++f) {
    eng::Skeleton& skeleton = figures[f]->Skeleton();
    if (!dressings[f].skin.empty()) skeleton.SetSkin(dressings[f].skin);
    if (dressings[f].hat) skeleton.SetAttachment(kHatSlot, dressings[f].attachment);
    // Index 4 is the second item's second pose: 4 % 3 = 1, "z-fly-left-right".
    const Pose& pose = kPoses[f % 3];
    if (eng::TrackEntry* entry = figures[f]->AnimationState().SetAnimation(0, pose.animation, true))
      entry->SetTrackTime(pose.time);
  }
  // The ticks pass no time, so each figure is drawn at the track time set above. They have to come
  // before the PNG is saved.
  scene->Tick(0);
  scene->Tick(0);
  if (!device->SavePng(argv[1])) {
    eng::Log::Error(std::string("shop sheet: cannot write ") + argv[1]);
    return 1;
  }
  std::printf("%s: %d x %d\n", argv[1], width, height);
  return 0;
}
