/*
 * Maps each setting to one key of the key-value store and decides what an absent or unreadable
 * value reads as. Booleans and lists go through PlayerPrefsX, single integers and single item
 * names straight to the store. Items are saved as member names by the four enum templates below,
 * so the typed getters and setters only pick a type and a key. The one state held in memory is the
 * last bad level number reported by LastLevel().
 */
#include "game/settings/section_settings.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/store/key_value_store.h"
#include "game/settings/player_prefs_x.h"

namespace game {
namespace {

using eng::KeyValueStore;

// These texts are part of the saved data. Changing one makes the value saved under the old text
// read as absent, so the setting falls back to its default.
constexpr std::string_view kFirstOpenKey = "FirstOpenKey";
constexpr std::string_view kLastLevelKey = "LastLevelKey";
constexpr std::string_view kPassTotalLevelKey = "PassTotalLevelKey";
constexpr std::string_view kReducedMotionKey = "ReducedMotionKey";
constexpr std::string_view kSoundKey = "SoundKey";
constexpr std::string_view kMusicKey = "MusicKey";
constexpr std::string_view kTapToAimKey = "TapToAimKey";
constexpr std::string_view kCurrentHatDataKey = "CurrentHatDataKey";
constexpr std::string_view kCurrentSkinDataKey = "CurrentSkinDataKey";
constexpr std::string_view kCurrentLineDataKey = "CurrentLineDataKey";
constexpr std::string_view kCurrentVehicleDataKey = "CurrentVehicleDataKey";
constexpr std::string_view kListHatActivesKey = "ListHatActivesKey";
constexpr std::string_view kListSkinActivesKey = "ListSkinActivesKey";
constexpr std::string_view kListLineActivesKey = "ListLineActivesKey";
constexpr std::string_view kListVehicleActivesKey = "ListVehicleActivesKey";
constexpr std::string_view kListLevelUnlockByAdsKey = "ListLevelUnlockByAdsKey";

// Only the stored integer 1 is true.
bool ReadBool(std::string_view key, bool absent) {
  // The default passes through the same comparison as a stored value. A stored 2 therefore reads
  // as false even where an absent key reads as true.
  return KeyValueStore::GetInt(key, absent ? 1 : 0) == 1;
}

void LogUnknownName(std::string_view key, std::string_view text) {
  eng::Log::Error("Unknown name \"" + std::string(text) + "\" in " + std::string(key));
}

// A name that is neither a member nor a decimal number reads as the member with value 0.
template <eng::NamedEnum E>
E ReadMember(std::string_view key) {
  // The fallback is the name of the member with value 0, so an absent key parses normally and
  // writes no error line.
  std::string text = KeyValueStore::GetString(key, eng::EnumToString(E{}));
  E value{};
  if (eng::EnumTryParse(text, value)) return value;
  LogUnknownName(key, text);
  return E{};
}

// Saves the member's name, not its number: HatType::Hat12 is stored as the text Hat12.
template <eng::NamedEnum E>
void WriteMember(std::string_view key, E value) {
  KeyValueStore::SetString(key, eng::EnumToString(value));
}

// An entry that is neither a member nor a decimal number is dropped; the others are kept.
template <eng::NamedEnum E>
std::vector<E> ReadMembers(std::string_view key) {
  std::vector<E> values;
  // An absent key gives an empty list here, so on a fresh install not even the member with value 0
  // is listed as owned.
  for (const std::string& text : PlayerPrefsX::GetStringArray(key)) {
    E value{};
    // A stored {Hat1, Foo, Hat2} reads as {Hat1, Hat2} with one error line. Foo stays in the store
    // until the next write of the list, which replaces it with what was read plus any change.
    if (eng::EnumTryParse(text, value))
      values.push_back(value);
    else
      LogUnknownName(key, text);
  }
  return values;
}

// Replaces the whole stored list, keeping order and duplicates; callers see to it that an item is
// listed once. The names in shop_types.h are far below the 255 unit limit of SetStringArray.
template <eng::NamedEnum E>
void WriteMembers(std::string_view key, const std::vector<E>& values) {
  std::vector<std::string> names;
  names.reserve(values.size());
  for (E value : values) names.push_back(eng::EnumToString(value));
  PlayerPrefsX::SetStringArray(key, names);
}

}  // namespace

bool SectionSettings::FirstOpen() {
  return ReadBool(kFirstOpenKey, true);
}
void SectionSettings::SetFirstOpen(bool value) {
  PlayerPrefsX::SetBool(kFirstOpenKey, value);
}

// The stored number is left as it is; only the returned one is clamped, so 0 reads as 1 and 250
// reads as 100.
int SectionSettings::LastLevel() {
  const int stored = KeyValueStore::GetInt(kLastLevelKey, 1);
  const int level = std::clamp(stored, 1, TotalLevel());
  // Only a changed file holds such a number. Said once, not at every read of the level list.
  static std::optional<int> reported;
  // A number in range clears the memory, so a later bad one is reported again even if it equals
  // the earlier one.
  if (level == stored) {
    reported.reset();
  } else if (reported != stored) {
    // An empty optional differs from every number, so the first bad value is logged. Reads of 250,
    // 250 and 0 write two lines: one for 250, one for 0.
    reported = stored;
    eng::Log::Error(std::string(kLastLevelKey) + " holds " + std::to_string(stored) +
                    ", outside 1.." + std::to_string(TotalLevel()) + "; read as " +
                    std::to_string(level));
  }
  return level;
}
// Nothing is clamped on the way in. A 0 is stored as 0, and it is the next LastLevel() that turns
// it into 1 and logs it.
void SectionSettings::SetLastLevel(int value) {
  KeyValueStore::SetInt(kLastLevelKey, value);
}

bool SectionSettings::PassTotalLevel() {
  // Checked before the flag, so a stored 1 has no effect at level 99 and counts as soon as
  // LastLevel() reads 100.
  if (LastLevel() < TotalLevel()) return false;
  return ReadBool(kPassTotalLevelKey, false);
}
void SectionSettings::SetPassTotalLevel(bool value) {
  PlayerPrefsX::SetBool(kPassTotalLevelKey, value);
}

bool SectionSettings::ReducedMotion() {
  return ReadBool(kReducedMotionKey, false);
}
void SectionSettings::SetReducedMotion(bool value) {
  PlayerPrefsX::SetBool(kReducedMotionKey, value);
}

// Sound and music have separate keys, and both are on until something is stored.
bool SectionSettings::SoundEnable() {
  return ReadBool(kSoundKey, true);
}
void SectionSettings::SetSoundEnable(bool value) {
  PlayerPrefsX::SetBool(kSoundKey, value);
}
bool SectionSettings::MusicEnable() {
  return ReadBool(kMusicKey, true);
}
void SectionSettings::SetMusicEnable(bool value) {
  PlayerPrefsX::SetBool(kMusicKey, value);
}
bool SectionSettings::TapToAim() {
  return ReadBool(kTapToAimKey, false);
}
void SectionSettings::SetTapToAim(bool value) {
  PlayerPrefsX::SetBool(kTapToAimKey, value);
}

HatType SectionSettings::CurrentHatActive() {
  return ReadMember<HatType>(kCurrentHatDataKey);
}
// Does not check that the item is owned. Progress::WearHat adds it to the owned list before
// calling this, and the skin and line setters are used the same way.
void SectionSettings::SetCurrentHatActive(HatType value) {
  WriteMember(kCurrentHatDataKey, value);
}
SkinType SectionSettings::CurrentSkinActive() {
  return ReadMember<SkinType>(kCurrentSkinDataKey);
}
void SectionSettings::SetCurrentSkinActive(SkinType value) {
  WriteMember(kCurrentSkinDataKey, value);
}
LineType SectionSettings::CurrentLineActive() {
  return ReadMember<LineType>(kCurrentLineDataKey);
}
void SectionSettings::SetCurrentLineActive(LineType value) {
  WriteMember(kCurrentLineDataKey, value);
}
// VehicleType has a single member, so an absent key reads as Motobike.
VehicleType SectionSettings::CurrentVehicleActive() {
  return ReadMember<VehicleType>(kCurrentVehicleDataKey);
}
void SectionSettings::SetCurrentVehicleActive(VehicleType value) {
  WriteMember(kCurrentVehicleDataKey, value);
}

std::vector<HatType> SectionSettings::GetListHatActives() {
  return ReadMembers<HatType>(kListHatActivesKey);
}
void SectionSettings::SetListHatActives(const std::vector<HatType>& listHatActives) {
  WriteMembers(kListHatActivesKey, listHatActives);
}
std::vector<SkinType> SectionSettings::GetListSkinActives() {
  return ReadMembers<SkinType>(kListSkinActivesKey);
}
void SectionSettings::SetListSkinActives(const std::vector<SkinType>& listSkinActives) {
  WriteMembers(kListSkinActivesKey, listSkinActives);
}
std::vector<LineType> SectionSettings::GetListLineActives() {
  return ReadMembers<LineType>(kListLineActivesKey);
}
void SectionSettings::SetListLineActives(const std::vector<LineType>& listLineActives) {
  WriteMembers(kListLineActivesKey, listLineActives);
}
std::vector<VehicleType> SectionSettings::GetListVehicleActives() {
  return ReadMembers<VehicleType>(kListVehicleActivesKey);
}
void SectionSettings::SetListVehicleActives(const std::vector<VehicleType>& listVehicleActives) {
  WriteMembers(kListVehicleActivesKey, listVehicleActives);
}

// Level ids are saved as numbers, not names. They come back unfiltered: an id at or below
// LastLevel() stays in the list after the player has reached that level.
std::vector<int> SectionSettings::GetListLevelUnlockByAds() {
  return PlayerPrefsX::GetIntArray(kListLevelUnlockByAdsKey);
}
void SectionSettings::SetListLevelUnlockByAds(const std::vector<int>& listLevel) {
  PlayerPrefsX::SetIntArray(kListLevelUnlockByAdsKey, listLevel);
}

}  // namespace game
