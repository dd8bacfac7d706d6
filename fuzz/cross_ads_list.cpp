// The input is a remote "ad_inhouse" value. Every entry kept has fields free of the separators,
// and (the remote value being JSON text, so UTF-8) its stored form reads back as the same entry.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "check.h"
#include "engine/core/log.h"
#include "game/services/cross_ads/cross_ads_info.h"

namespace {

bool FreeOfSeparators(const std::string& field) { return field.find_first_of(";-") == std::string::npos; }

// The JSON writer refuses text that is not UTF-8.
bool IsUtf8(std::string_view text) {
  try {
    nlohmann::json(std::string(text)).dump();
    return true;
  } catch (const nlohmann::json::type_error&) {
    return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  eng::LogCapture quiet;
  std::vector<game::CrossAdsInfo> list = game::ParseCrossAdsList(text);
  const bool utf8 = IsUtf8(text);
  for (const game::CrossAdsInfo& info : list) {
    FUZZ_CHECK(FreeOfSeparators(info.videoUrl) && FreeOfSeparators(info.gameUrl) && FreeOfSeparators(info.gameName));
    if (utf8) FUZZ_CHECK(game::CrossAdsInfo::FromJson(info.ToJson()) == info);
  }
  return 0;
}
