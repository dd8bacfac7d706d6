// The member names are the saved format: check every one against its rule.
#include "game/settings/shop_types.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks an enum whose members are Normal at 0 and then the prefix plus the value, up to last. For
// HatType with last 30 that means 31 entries, with "Hat12" at index 12.
template <class E>
void ExpectNumbered(std::string_view prefix, int last) {
  const auto& list = eng::EnumMembers<E>::kList;
  // Stops here on a wrong size, since the loop indexes the list up to last.
  ASSERT_EQ(std::size(list), static_cast<std::size_t>(last + 1));
  EXPECT_EQ(list[0].second, "Normal");
  for (int i = 0; i <= last; ++i) {
    EXPECT_EQ(static_cast<int>(list[i].first), i);
    if (i > 0) {
      EXPECT_EQ(list[i].second, std::string(prefix) + std::to_string(i));
    }
  }
}

TEST(ShopTypes, MemberNamesAndValuesAreTheSavedOnes) {
  ExpectNumbered<game::HatType>("Hat", 30);
  ExpectNumbered<game::SkinType>("Skin", 18);
  EXPECT_EQ(eng::EnumToString(game::HatType::Hat30), "Hat30");

  // Line types follow no numbering rule, and the value 3 has no member: index 3 holds Coil with
  // value 4. Values are therefore listed explicitly instead of being taken from the position.
  const std::pair<int, std::string_view> lines[] = {
      {0, "Line"},    {1, "Brick"},   {2, "Chain"}, {4, "Coil"},  {5, "Grass"}, {6, "Ice"},
      {7, "Musical"}, {8, "Rainbow"}, {9, "Rock"},  {10, "Rope"}, {11, "Wood"}};
  const auto& list = eng::EnumMembers<game::LineType>::kList;
  ASSERT_EQ(std::size(list), std::size(lines));
  for (std::size_t i = 0; i < std::size(lines); ++i) {
    EXPECT_EQ(static_cast<int>(list[i].first), lines[i].first);
    EXPECT_EQ(list[i].second, lines[i].second);
  }
  EXPECT_EQ(eng::EnumToString(game::VehicleType::Motobike), "Motobike");
  EXPECT_EQ(eng::EnumToString(game::ShopDataType::Skin), "Skin");
  EXPECT_EQ(static_cast<int>(game::ShopDataType::Skin), 2);
}

}  // namespace
