/*
 * Checks the two text forms of a promoted game. The list form is read entry by entry: a malformed
 * entry costs one error line and is dropped, while the entries beside it still come through. The
 * JSON form is taken whole or not at all, so a stored game is either complete or counts as absent.
 */
#include "game/services/cross_ads/cross_ads_info.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace {

using game::CrossAdsInfo;

TEST(CrossAdsList, ParsesGoodEntriesAndSkipsMalformedOnes) {
  const CrossAdsInfo seven(7, "http://h/v7.mp4", "https://store/7", "Seven Seas");
  const CrossAdsInfo nine(9, "http://h/v9.mp4", "https://store/9", "Nine Lives");
  const struct {
    const char* name;
    const char* text;
    std::vector<CrossAdsInfo> list;
    int errors;
  } cases[] = {
      {"two", "7-http://h/v7.mp4-https://store/7-Seven Seas;9-http://h/v9.mp4-https://store/9-Nine Lives", {seven, nine}, 0},
      {"extra fields ignored", "7-http://h/v7.mp4-https://store/7-Seven Seas-beta-x", {seven}, 0},
      {"trailing separator", "7-http://h/v7.mp4-https://store/7-Seven Seas;", {seven}, 0},
      {"spaces around", " 7 - http://h/v7.mp4 - https://store/7 - Seven Seas ; ", {seven}, 0},
      {"too few fields", "7-http://h/v7.mp4-https://store/7;9-http://h/v9.mp4-https://store/9-Nine Lives", {nine}, 1},
      {"id not a number", "seven-http://h/v7.mp4-https://store/7-Seven Seas;9-http://h/v9.mp4-https://store/9-Nine Lives", {nine}, 1},
      {"id with junk", "7x-a-b-c;9-http://h/v9.mp4-https://store/9-Nine Lives", {nine}, 1},
      {"id too large", "99999999999-a-b-c", {}, 1},
      {"empty", "", {}, 0},
      {"not the list at all", R"({"games": [7, 9]})", {}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh capture for each row, so that the error count of one row cannot run into the next.
    eng::LogCapture log;
    EXPECT_EQ(game::ParseCrossAdsList(c.text), c.list);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), c.errors);
  }
}

TEST(CrossAdsInfo, StoredFormRoundTripsAndRejectsOthers) {
  const CrossAdsInfo info(7, "http://h/v7.mp4", "https://store/7", "Seven \"Seas\"");
  EXPECT_EQ(CrossAdsInfo::FromJson(info.ToJson()), info);
  // Pins the exact text, with the keys in alphabetical order and the id as a bare number.
  EXPECT_EQ(CrossAdsInfo(9, "v", "g", "n").ToJson(), R"({"gameName":"n","gameUrl":"g","id":9,"videoUrl":"v"})");
  // An id in quotes and a missing gameName are refused just like text that is no JSON.
  for (const char* bad : {"", "not json", "[]", R"({"id":"7","videoUrl":"v","gameUrl":"g","gameName":"n"})",
                          R"({"id":7,"videoUrl":"v","gameUrl":"g"})"})
    EXPECT_FALSE(CrossAdsInfo::FromJson(bad)) << bad;
}

}  // namespace
