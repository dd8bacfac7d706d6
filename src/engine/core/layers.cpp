#include "engine/core/layers.h"

#include <array>

namespace eng {
namespace {
// The game's layer table. Index = layer number; empty names are unused layers.
constexpr std::array<std::string_view, 32> kLayers = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "",
    "Link", "LinkBorder", "Charactor", "Trap", "Item", "Level", "", ""};
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  if (name.empty()) return -1;
  for (size_t i = 0; i < kLayers.size(); ++i)
    if (kLayers[i] == name) return static_cast<int>(i);
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= static_cast<int>(kLayers.size())) return "";
  return std::string(kLayers[static_cast<size_t>(layer)]);
}

}  // namespace eng
