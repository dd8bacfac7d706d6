#pragma once
// Named object layers (0..31) and masks of them, shared by physics queries and templates.
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

class LayerMask {
 public:
  // -1 for a name that is not a layer.
  static int NameToLayer(std::string_view name);
  // "" for an unnamed layer.
  static std::string LayerToName(int layer);
  // The mask of the named layers; unknown names are left out.
  template <class... Names>
  static uint32_t GetMask(Names... names) {
    uint32_t mask = 0;
    ((mask |= BitOf(NameToLayer(names))), ...);
    return mask;
  }
  static constexpr uint32_t kEverything = 0xFFFFFFFFu;

 private:
  static uint32_t BitOf(int layer) { return layer < 0 ? 0u : 1u << layer; }
};

}  // namespace eng
