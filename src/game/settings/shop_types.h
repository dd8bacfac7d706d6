/*
 * Defines the item kinds as enums and, for each, a table pairing its values with their text.
 * SectionSettings writes an item as its name and parses the name back on reading, which is how a
 * worn hat or an owned list survives a restart. An enum and its table have to be changed together:
 * a new item needs both an enumerator with an unused value and a pair here.
 */
#pragma once
// Cosmetic kinds. The settings store saves owned and worn items by these member names, so the
// names and values are part of the saved format: never rename, renumber or reuse one.
#include <string_view>
#include <utility>

#include "engine/core/enum_names.h"

namespace game {

// Tells the three shop kinds apart. Vehicles have no entry, and SectionSettings stores no value of
// this type.
enum class ShopDataType : int { Line = 0, Hat = 1, Skin = 2 };

// Value 0 doubles as the default: an absent or unreadable worn hat reads as Normal. The values run
// from 0 to 30 without a gap.
enum class HatType : int {
  Normal = 0,
  Hat1 = 1,
  Hat2 = 2,
  Hat3 = 3,
  Hat4 = 4,
  Hat5 = 5,
  Hat6 = 6,
  Hat7 = 7,
  Hat8 = 8,
  Hat9 = 9,
  Hat10 = 10,
  Hat11 = 11,
  Hat12 = 12,
  Hat13 = 13,
  Hat14 = 14,
  Hat15 = 15,
  Hat16 = 16,
  Hat17 = 17,
  Hat18 = 18,
  Hat19 = 19,
  Hat20 = 20,
  Hat21 = 21,
  Hat22 = 22,
  Hat23 = 23,
  Hat24 = 24,
  Hat25 = 25,
  Hat26 = 26,
  Hat27 = 27,
  Hat28 = 28,
  Hat29 = 29,
  Hat30 = 30
};

// As with hats, Normal is what an absent or unreadable worn skin reads as. The values run from 0
// to 18 without a gap.
enum class SkinType : int {
  Normal = 0,
  Skin1 = 1,
  Skin2 = 2,
  Skin3 = 3,
  Skin4 = 4,
  Skin5 = 5,
  Skin6 = 6,
  Skin7 = 7,
  Skin8 = 8,
  Skin9 = 9,
  Skin10 = 10,
  Skin11 = 11,
  Skin12 = 12,
  Skin13 = 13,
  Skin14 = 14,
  Skin15 = 15,
  Skin16 = 16,
  Skin17 = 17,
  Skin18 = 18
};

// Not contiguous: there is no 3.
enum class LineType : int {
  // The default line, since its value is 0.
  Line = 0,
  Brick = 1,
  Chain = 2,
  Coil = 4,
  Grass = 5,
  Ice = 6,
  Musical = 7,
  Rainbow = 8,
  Rock = 9,
  Rope = 10,
  Wood = 11
};

// With one member, value 0 is both the default and the only named choice.
enum class VehicleType : int { Motobike = 0 };

}  // namespace game

// The specializations stand outside namespace game because C++ wants them in eng or in a namespace
// that encloses it. Each follows its enum, whose members it names.
template <>
struct eng::EnumMembers<game::ShopDataType> {
  static constexpr std::pair<game::ShopDataType, std::string_view> kList[] = {
      {game::ShopDataType::Line, "Line"},
      {game::ShopDataType::Hat, "Hat"},
      {game::ShopDataType::Skin, "Skin"}};
};

// The text on the right is what ends up in the player's saved lists, so it must stay exactly as
// written even if an enumerator were ever renamed.
template <>
struct eng::EnumMembers<game::HatType> {
  static constexpr std::pair<game::HatType, std::string_view> kList[] = {
      {game::HatType::Normal, "Normal"}, {game::HatType::Hat1, "Hat1"},
      {game::HatType::Hat2, "Hat2"},     {game::HatType::Hat3, "Hat3"},
      {game::HatType::Hat4, "Hat4"},     {game::HatType::Hat5, "Hat5"},
      {game::HatType::Hat6, "Hat6"},     {game::HatType::Hat7, "Hat7"},
      {game::HatType::Hat8, "Hat8"},     {game::HatType::Hat9, "Hat9"},
      {game::HatType::Hat10, "Hat10"},   {game::HatType::Hat11, "Hat11"},
      {game::HatType::Hat12, "Hat12"},   {game::HatType::Hat13, "Hat13"},
      {game::HatType::Hat14, "Hat14"},   {game::HatType::Hat15, "Hat15"},
      {game::HatType::Hat16, "Hat16"},   {game::HatType::Hat17, "Hat17"},
      {game::HatType::Hat18, "Hat18"},   {game::HatType::Hat19, "Hat19"},
      {game::HatType::Hat20, "Hat20"},   {game::HatType::Hat21, "Hat21"},
      {game::HatType::Hat22, "Hat22"},   {game::HatType::Hat23, "Hat23"},
      {game::HatType::Hat24, "Hat24"},   {game::HatType::Hat25, "Hat25"},
      {game::HatType::Hat26, "Hat26"},   {game::HatType::Hat27, "Hat27"},
      {game::HatType::Hat28, "Hat28"},   {game::HatType::Hat29, "Hat29"},
      {game::HatType::Hat30, "Hat30"}};
};

// Normal is also a hat name. The two cannot be mixed up in the store, because hats and skins are
// saved under separate keys and parsed with their own type.
template <>
struct eng::EnumMembers<game::SkinType> {
  static constexpr std::pair<game::SkinType, std::string_view> kList[] = {
      {game::SkinType::Normal, "Normal"}, {game::SkinType::Skin1, "Skin1"},
      {game::SkinType::Skin2, "Skin2"},   {game::SkinType::Skin3, "Skin3"},
      {game::SkinType::Skin4, "Skin4"},   {game::SkinType::Skin5, "Skin5"},
      {game::SkinType::Skin6, "Skin6"},   {game::SkinType::Skin7, "Skin7"},
      {game::SkinType::Skin8, "Skin8"},   {game::SkinType::Skin9, "Skin9"},
      {game::SkinType::Skin10, "Skin10"}, {game::SkinType::Skin11, "Skin11"},
      {game::SkinType::Skin12, "Skin12"}, {game::SkinType::Skin13, "Skin13"},
      {game::SkinType::Skin14, "Skin14"}, {game::SkinType::Skin15, "Skin15"},
      {game::SkinType::Skin16, "Skin16"}, {game::SkinType::Skin17, "Skin17"},
      {game::SkinType::Skin18, "Skin18"}};
};

template <>
struct eng::EnumMembers<game::LineType> {
  // Position and value part ways after Chain: Coil sits at index 3 but has value 4, and Wood at
  // index 10 has value 11. Search this list by value or name, never by using the value as an
  // index.
  static constexpr std::pair<game::LineType, std::string_view> kList[] = {
      {game::LineType::Line, "Line"},       {game::LineType::Brick, "Brick"},
      {game::LineType::Chain, "Chain"},     {game::LineType::Coil, "Coil"},
      {game::LineType::Grass, "Grass"},     {game::LineType::Ice, "Ice"},
      {game::LineType::Musical, "Musical"}, {game::LineType::Rainbow, "Rainbow"},
      {game::LineType::Rock, "Rock"},       {game::LineType::Rope, "Rope"},
      {game::LineType::Wood, "Wood"}};
};

template <>
struct eng::EnumMembers<game::VehicleType> {
  // The spelling Motobike is the saved text, so it has to stay as it is.
  static constexpr std::pair<game::VehicleType, std::string_view> kList[] = {
      {game::VehicleType::Motobike, "Motobike"}};
};
