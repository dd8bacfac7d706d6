// The input is a stored "CROSS_ADS_INFO<n>" value. One that reads as an entry must be written
// back as text that reads as the same entry.
#include <cstdint>
#include <string_view>

#include "check.h"
#include "game/services/cross_ads/cross_ads_info.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (std::optional<game::CrossAdsInfo> info = game::CrossAdsInfo::FromJson(text))
    FUZZ_CHECK(game::CrossAdsInfo::FromJson(info->ToJson()) == *info);
  return 0;
}
