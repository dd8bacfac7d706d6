/*
 * Checks the stored text form of integer and string arrays, both through round trips and against
 * exact strings. An integer array is one Base64 block holding a type code and then the values. A
 * string array puts a type code and one length per element in a Base64 header, then a separator,
 * then the elements run together. The tests plant raw values through KeyValueStore and read them
 * with PlayerPrefsX, or write arrays and inspect the raw text, so the fixture's store must be open
 * first.
 */
#include "game/settings/player_prefs_x.h"

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/key_value_store.h"
#include "settings/settings_fixture.h"

namespace {

using eng::KeyValueStore;
using eng::LogLevel;
using game::PlayerPrefsX;
using PlayerPrefsXTest = test::FreshStore;

const std::string kMusical = "\xF0\x9D\x84\x9E";  // U+1D11E: 4 UTF-8 bytes, 2 UTF-16 units

TEST_F(PlayerPrefsXTest, IntArrayRoundTripsExtremes) {
  const std::vector<std::int32_t> values = {std::numeric_limits<std::int32_t>::min(), -1, 0, 1,
                                            std::numeric_limits<std::int32_t>::max()};
  ASSERT_TRUE(PlayerPrefsX::SetIntArray("ints", values));
  EXPECT_EQ(PlayerPrefsX::GetIntArray("ints"), values);
}

TEST_F(PlayerPrefsXTest, CorruptValuesReadEmptyWithOneErrorLine) {
  // Each row damages one part of the format. "AwQF" gives lengths 4 and 5, so it needs nine units
  // of text, but "Hat1Hat1" supplies eight. A block that decodes well but carries the other
  // array's type code gets the "is not a" message instead of the "Corrupt" one.
  const struct {
    const char* name;
    std::optional<std::string> stored;  // none: an integer is stored instead of text
    bool intArray;
    const char* error;
  } cases[] = {
      {"two stray bytes", "AQUAAAAMAA==", true,
       "Corrupt preference file for ListLevelUnlockByAdsKey"},
      {"empty block", "", true, "Corrupt preference file for ListLevelUnlockByAdsKey"},
      {"not Base64", "AQUAAAAMAAA*", true, "Corrupt preference file for ListLevelUnlockByAdsKey"},
      {"integer, not text", std::nullopt, true,
       "Corrupt preference file for ListLevelUnlockByAdsKey"},
      {"text array code", "AwEAAAA=", true, "ListLevelUnlockByAdsKey is not a Int32 array"},
      {"no separator", "AwQFHat1Hat12", false, "Corrupt preference file for ListHatActivesKey"},
      {"separator too early", "Aw=|x", false, "Corrupt preference file for ListHatActivesKey"},
      {"lengths past the end", "AwQF|Hat1Hat1", false,
       "Corrupt preference file for ListHatActivesKey"},
      {"length splits a pair", "AwE=|" + kMusical, false,
       "Corrupt preference file for ListHatActivesKey"},
      {"header not Base64", "Aw!F|Hat1Hat12", false,
       "Corrupt preference file for ListHatActivesKey"},
      {"int array code", "AQ==|", false, "ListHatActivesKey is not a string array"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const char* key = c.intArray ? "ListLevelUnlockByAdsKey" : "ListHatActivesKey";
    if (c.stored)
      KeyValueStore::SetString(key, *c.stored);
    else
      KeyValueStore::SetInt(key, 5);
    // The capture begins after the value is planted, so the count below covers the read alone.
    eng::LogCapture capture;
    if (c.intArray)
      EXPECT_TRUE(PlayerPrefsX::GetIntArray(key).empty());
    else
      EXPECT_TRUE(PlayerPrefsX::GetStringArray(key).empty());
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, c.error));
  }
}

TEST_F(PlayerPrefsXTest, OnlyFirstSeparatorCountsAndTrailingTextIsIgnored) {
  // The header "AwIC" gives two lengths of 2. The text after the first separator is "a||b|tail",
  // which yields "a|" and "|b"; the remaining "|tail" belongs to no element.
  KeyValueStore::SetString("texts", "AwIC|a||b|tail");
  EXPECT_EQ(PlayerPrefsX::GetStringArray("texts"), (std::vector<std::string>{"a|", "|b"}));

  // Lengths 3, 0 and 1 cut "x|y|" back into these elements, so neither an empty string nor a
  // separator inside an element needs escaping.
  const std::vector<std::string> elements = {"x|y", "", "|"};
  ASSERT_TRUE(PlayerPrefsX::SetStringArray("texts", elements));
  EXPECT_EQ(KeyValueStore::GetString("texts"), "AwMAAQ==|x|y|");
  EXPECT_EQ(PlayerPrefsX::GetStringArray("texts"), elements);
}

// The header counts UTF-16 units while the elements are UTF-8.
TEST_F(PlayerPrefsXTest, LengthsCountUtf16UnitsUpTo255) {
  // The rows tell UTF-16 units from bytes and code points: 255 two-byte letters take 510 bytes yet
  // pass, while 128 pairs are only 128 code points but 256 units and fail.
  const struct {
    const char* name;
    std::string element;
    bool accepted;
  } cases[] = {
      {"two-byte letter", "\xC3\xBC", true},
      {"pair beyond the basic plane", kMusical, true},
      {"255 ASCII", std::string(255, 'a'), true},
      {"255 two-byte letters",
       [] {
         std::string s;
         for (int i = 0; i < 255; ++i) s += "\xC3\xBC";
         return s;
       }(),
       true},
      {"256 ASCII", std::string(256, 'a'), false},
      {"128 pairs",
       [] {
         std::string s;
         for (int i = 0; i < 128; ++i) s += kMusical;
         return s;
       }(),
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A known earlier value shows that a rejected write leaves the key as it was.
    KeyValueStore::SetString("ListHatActivesKey", "AwQF|Hat1Hat12");
    // The second element would come back wrong if the first one's length were counted in another
    // unit.
    const std::vector<std::string> elements = {c.element, "z"};
    eng::LogCapture capture;
    EXPECT_EQ(PlayerPrefsX::SetStringArray("ListHatActivesKey", elements), c.accepted);
    if (c.accepted) {
      EXPECT_EQ(PlayerPrefsX::GetStringArray("ListHatActivesKey"), elements);
    } else {
      EXPECT_TRUE(capture.Contains(
          LogLevel::Error,
          "Strings cannot be longer than 255 characters when setting ListHatActivesKey"));
      EXPECT_EQ(KeyValueStore::GetString("ListHatActivesKey"), "AwQF|Hat1Hat12");
    }
  }
  // Each element is 4 bytes long but has length 2 in the header.
  ASSERT_TRUE(PlayerPrefsX::SetStringArray("ListHatActivesKey", std::vector{kMusical, kMusical}));
  EXPECT_EQ(KeyValueStore::GetString("ListHatActivesKey"), "AwIC|" + kMusical + kMusical);
}

}  // namespace
