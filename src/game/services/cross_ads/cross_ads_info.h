#pragma once
// One promoted game, and the remote list of them ("ad_inhouse").
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct CrossAdsInfo {
  int id = 0;            // names its video file
  std::string videoUrl;  // the promotional video
  std::string gameUrl;   // the store page a tap opens
  std::string gameName;  // shown under the video

  CrossAdsInfo() = default;
  CrossAdsInfo(int id, std::string videoUrl, std::string gameUrl, std::string gameName)
      : id(id), videoUrl(std::move(videoUrl)), gameUrl(std::move(gameUrl)), gameName(std::move(gameName)) {}
  bool operator==(const CrossAdsInfo&) const = default;

  // The stored form: {"id":7,"videoUrl":"…","gameUrl":"…","gameName":"…"}.
  std::string ToJson() const;
  // None when `json` is not that form.
  static std::optional<CrossAdsInfo> FromJson(std::string_view json);
};

// Entries separated by ";", each "id-videoUrl-gameUrl-gameName" with a decimal id; fields after
// the fourth are ignored. An entry with fewer fields or an id that is not a number is skipped
// with an error line; empty entries (a trailing ";") are skipped quietly. The rest keep their order.
std::vector<CrossAdsInfo> ParseCrossAdsList(std::string_view text);

}  // namespace game
