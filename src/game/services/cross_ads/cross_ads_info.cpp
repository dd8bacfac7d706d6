/*
 * Converts promoted games between structs and two text forms: a JSON object for one stored game
 * and a separator-based list for many. ParseCrossAdsList cuts the list into entries and fields
 * that are views into the caller's text, and copies them into strings only when an entry is
 * accepted.
 */
#include "game/services/cross_ads/cross_ads_info.h"

#include <fmt/format.h>

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace game {
namespace {

// Empty parts are kept, so "a;;b" gives three parts and an empty text gives one. The result
// therefore has at least one element, which lets the list parser read fields[0] before it checks
// the count.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

std::string_view Trim(std::string_view s) {
  const char* kSpace = " \t\r\n";
  size_t first = s.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kSpace) - first + 1);
}

std::optional<int> ParseId(std::string_view text) {
  text = Trim(text);
  int id = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
  // from_chars stops at the first character it cannot use, so the end is compared too: "12"
  // passes, "12a" does not, and a number too large for int sets the error.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return id;
}

}  // namespace

std::string CrossAdsInfo::ToJson() const {
  return nlohmann::json{{"id", id}, {"videoUrl", videoUrl}, {"gameUrl", gameUrl}, {"gameName", gameName}}.dump();
}

std::optional<CrossAdsInfo> CrossAdsInfo::FromJson(std::string_view json) {
  nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  auto text = [&](const char* key) -> std::optional<std::string> {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
  };
  auto id = j.find("id");
  auto videoUrl = text("videoUrl"), gameUrl = text("gameUrl"), gameName = text("gameName");
  if (id == j.end() || !id->is_number_integer() || !videoUrl || !gameUrl || !gameName) return std::nullopt;
  return CrossAdsInfo(id->get<int>(), *videoUrl, *gameUrl, *gameName);
}

std::vector<CrossAdsInfo> ParseCrossAdsList(std::string_view text) {
  std::vector<CrossAdsInfo> list;
  for (std::string_view entry : Split(text, ';')) {
    if (Trim(entry).empty()) continue;
    // There is no escape for the separators, so a field cannot contain "-" itself: "7-a-b-c-d"
    // gives id 7, video a, page b and name c, and drops d.
    std::vector<std::string_view> fields = Split(entry, '-');
    std::optional<int> id = ParseId(fields[0]);
    if (fields.size() < 4 || !id) {
      eng::Log::Error(fmt::format("Cross Ads: skipping the malformed entry \"{}\": {}", entry,
                                  fields.size() < 4 ? "fewer than four fields" : "the id is not a number"));
      continue;
    }
    list.emplace_back(*id, std::string(Trim(fields[1])), std::string(Trim(fields[2])), std::string(Trim(fields[3])));
  }
  return list;
}

}  // namespace game
