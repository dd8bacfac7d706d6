/*
 * Pins down the saved form of the player's settings and how SectionSettings reads values it did
 * not write. Typed writes are compared with the exact integer or text left under each key, then
 * read back through the typed getters. Other tests plant odd values, through KeyValueStore,
 * PlayerPrefsX or direct SQL, and check both the fallback and the error lines logged. Keys, names
 * and encodings are spelled out here because existing save files depend on them.
 */
#include "game/settings/section_settings.h"

#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <string>
#include <variant>

#include "engine/core/log.h"
#include "engine/store/key_value_store.h"
#include "game/settings/player_prefs_x.h"
#include "settings/settings_fixture.h"

namespace {

using eng::KeyValueStore;
using eng::LogLevel;
using game::HatType;
using game::LineType;
using game::SectionSettings;
using game::SkinType;
using game::VehicleType;
using SectionSettingsTest = test::FreshStore;

// Writes straight into the closed store's file, as another program could.
void StoreRaw(const std::filesystem::path& file, const std::string& sql) {
  // The ASSERT leaves this helper, not the calling test, so a failed open shows up as a recorded
  // failure while the caller carries on.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // EXPECT rather than ASSERT, so the connection is still closed when the statement fails. The
  // message is read before the close because it belongs to the open handle.
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// The keys that must stay absent after a run of plain reads. A setting with a new key needs an
// entry here to be covered by that check.
const char* const kKeys[] = {"FirstOpenKey",
                             "LastLevelKey",
                             "PassTotalLevelKey",
                             "SoundKey",
                             "MusicKey",
                             "CurrentHatDataKey",
                             "CurrentSkinDataKey",
                             "CurrentLineDataKey",
                             "CurrentVehicleDataKey",
                             "ListHatActivesKey",
                             "ListSkinActivesKey",
                             "ListLineActivesKey",
                             "ListVehicleActivesKey",
                             "ListLevelUnlockByAdsKey"};

TEST_F(SectionSettingsTest, FreshInstallReadsDefaultsAndWritesNothing) {
  // Catches lines of every level: a missing key is the normal state of a new install, so falling
  // back to a default must not be logged.
  eng::LogCapture capture;
  EXPECT_TRUE(SectionSettings::FirstOpen());
  EXPECT_EQ(SectionSettings::LastLevel(), 1);
  EXPECT_FALSE(SectionSettings::PassTotalLevel());
  EXPECT_TRUE(SectionSettings::SoundEnable());
  EXPECT_TRUE(SectionSettings::MusicEnable());
  EXPECT_EQ(SectionSettings::TotalLevel(), 100);
  EXPECT_EQ(SectionSettings::CurrentHatActive(), HatType::Normal);
  EXPECT_EQ(SectionSettings::CurrentSkinActive(), SkinType::Normal);
  EXPECT_EQ(SectionSettings::CurrentLineActive(), LineType::Line);
  EXPECT_EQ(SectionSettings::CurrentVehicleActive(), VehicleType::Motobike);
  EXPECT_TRUE(SectionSettings::GetListHatActives().empty());
  EXPECT_TRUE(SectionSettings::GetListSkinActives().empty());
  EXPECT_TRUE(SectionSettings::GetListLineActives().empty());
  EXPECT_TRUE(SectionSettings::GetListVehicleActives().empty());
  EXPECT_TRUE(SectionSettings::GetListLevelUnlockByAds().empty());
  EXPECT_TRUE(capture.Lines().empty());
  // A getter that saved its default while reading would leave a key behind here.
  for (const char* key : kKeys) EXPECT_FALSE(KeyValueStore::HasKey(key)) << key;
}

// Each write, the exact value it leaves under its key, and the read that must give it back.
TEST_F(SectionSettingsTest, WritesStoreExactFormsThatReadBack) {
  using Stored = std::variant<int, std::string>;
  // The type held in stored picks the getter used for the raw check, integer or text. Rows share
  // one store and run in order. PassTotalLevelKey is read back directly because the row before it
  // leaves the last level at 57, where PassTotalLevel() is false whatever the flag says. The
  // vehicle row shows that the value 5 is saved as its digits and comes back as the same value.
  const struct {
    const char* key;
    std::function<void()> write;
    Stored stored;
    std::function<bool()> readsBack;
  } cases[] = {
      {"FirstOpenKey", [] { SectionSettings::SetFirstOpen(false); }, 0,
       [] { return !SectionSettings::FirstOpen(); }},
      {"SoundKey", [] { SectionSettings::SetSoundEnable(false); }, 0,
       [] { return !SectionSettings::SoundEnable(); }},
      {"MusicKey", [] { SectionSettings::SetMusicEnable(false); }, 0,
       [] { return !SectionSettings::MusicEnable(); }},
      {"MusicKey", [] { SectionSettings::SetMusicEnable(true); }, 1,
       [] { return SectionSettings::MusicEnable(); }},
      {"LastLevelKey", [] { SectionSettings::SetLastLevel(57); }, 57,
       [] { return SectionSettings::LastLevel() == 57; }},
      {"PassTotalLevelKey", [] { SectionSettings::SetPassTotalLevel(true); }, 1,
       [] { return KeyValueStore::GetInt("PassTotalLevelKey") == 1; }},
      {"CurrentHatDataKey", [] { SectionSettings::SetCurrentHatActive(HatType::Hat12); }, "Hat12",
       [] { return SectionSettings::CurrentHatActive() == HatType::Hat12; }},
      {"CurrentSkinDataKey", [] { SectionSettings::SetCurrentSkinActive(SkinType::Skin3); },
       "Skin3", [] { return SectionSettings::CurrentSkinActive() == SkinType::Skin3; }},
      {"CurrentLineDataKey", [] { SectionSettings::SetCurrentLineActive(LineType::Coil); }, "Coil",
       [] { return SectionSettings::CurrentLineActive() == LineType::Coil; }},
      {"CurrentVehicleDataKey",
       [] { SectionSettings::SetCurrentVehicleActive(static_cast<VehicleType>(5)); }, "5",
       [] { return SectionSettings::CurrentVehicleActive() == static_cast<VehicleType>(5); }},
      {"ListHatActivesKey",
       [] {
         // Hat1 is a prefix of Hat12, so the joined text "Hat1Hat12" can be split only by the
         // header's lengths, 4 and 5.
         SectionSettings::SetListHatActives({HatType::Hat1, HatType::Hat12});
       },
       "AwQF|Hat1Hat12",
       [] {
         return SectionSettings::GetListHatActives() == std::vector{HatType::Hat1, HatType::Hat12};
       }},
      {"ListHatActivesKey", [] { SectionSettings::SetListHatActives({}); }, "Aw==|",
       [] { return SectionSettings::GetListHatActives().empty(); }},
      {"ListSkinActivesKey",
       [] {
         // Both names are six characters long, and Normal comes second although its value is
         // lower: the list keeps the order given and is not sorted by value.
         SectionSettings::SetListSkinActives({SkinType::Skin18, SkinType::Normal});
       },
       "AwYG|Skin18Normal",
       [] {
         return SectionSettings::GetListSkinActives() ==
                std::vector{SkinType::Skin18, SkinType::Normal};
       }},
      {"ListLineActivesKey", [] { SectionSettings::SetListLineActives({LineType::Wood}); },
       "AwQ=|Wood",
       [] { return SectionSettings::GetListLineActives() == std::vector{LineType::Wood}; }},
      {"ListVehicleActivesKey",
       [] { SectionSettings::SetListVehicleActives({VehicleType::Motobike}); }, "Awg=|Motobike",
       [] {
         return SectionSettings::GetListVehicleActives() == std::vector{VehicleType::Motobike};
       }},
      {"ListLevelUnlockByAdsKey", [] { SectionSettings::SetListLevelUnlockByAds({}); },
       "AQ==", [] { return SectionSettings::GetListLevelUnlockByAds().empty(); }},
      {"ListLevelUnlockByAdsKey",
       [] {
         // After the type code each number takes four bytes, lowest byte first: 5 is 05 00 00 00
         // and 12 is 0C 00 00 00.
         SectionSettings::SetListLevelUnlockByAds({5, 12});
       },
       "AQUAAAAMAAAA",
       [] {
         return SectionSettings::GetListLevelUnlockByAds() == std::vector{5, 12};
       }},
      {"ListLevelUnlockByAdsKey", [] { SectionSettings::SetListLevelUnlockByAds({-1}); },
       "Af////8=", [] { return SectionSettings::GetListLevelUnlockByAds() == std::vector{-1}; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    c.write();
    // A false flag is stored as 0, not by removing the key.
    ASSERT_TRUE(KeyValueStore::HasKey(c.key));
    // The default of -100 matches no expected number, so a value that cannot be read as an integer
    // is not mistaken for a stored 0 or 1.
    if (const int* number = std::get_if<int>(&c.stored))
      EXPECT_EQ(KeyValueStore::GetInt(c.key, -100), *number);
    else
      EXPECT_EQ(KeyValueStore::GetString(c.key), std::get<std::string>(c.stored));
    EXPECT_TRUE(c.readsBack());
  }
}

TEST_F(SectionSettingsTest, PassTotalLevelNeedsLastLevelAtTotalAndStoredOne) {
  // Both conditions are varied separately: level 99 with flag 1 fails on the level, and level 100
  // with flag 2 fails because the flag must equal 1, not merely be nonzero. An empty flag means
  // the key is absent.
  const struct {
    int lastLevel;
    std::optional<int> flag;
    bool expected;
  } cases[] = {
      {99, 1, false},  {1, 1, false},   {100, 1, true},
      {100, 0, false}, {100, 2, false}, {100, std::nullopt, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lastLevel << " " << c.flag.value_or(-1));
    SectionSettings::SetLastLevel(c.lastLevel);
    // The key is removed for the empty case because the row before it leaves a 2 there.
    if (c.flag)
      KeyValueStore::SetInt("PassTotalLevelKey", *c.flag);
    else
      KeyValueStore::DeleteKey("PassTotalLevelKey");
    EXPECT_EQ(SectionSettings::PassTotalLevel(), c.expected);
  }
}

TEST_F(SectionSettingsTest, OnlyStoredIntegerOneIsTrue) {
  // With a "nonzero is true" rule, 2 and -1 would turn sound and music on. Both defaults are true,
  // so the false results also prove that the stored integers were used.
  KeyValueStore::SetInt("SoundKey", 2);
  KeyValueStore::SetInt("MusicKey", -1);
  KeyValueStore::SetString("FirstOpenKey", "0");  // not an integer: the default holds
  EXPECT_FALSE(SectionSettings::SoundEnable());
  EXPECT_FALSE(SectionSettings::MusicEnable());
  EXPECT_TRUE(SectionSettings::FirstOpen());
}

// Values SectionSettings never writes, put into the file by someone else.
TEST_F(SectionSettingsTest, IntegerKeysHoldingOtherValuesReadAsDefaultWithOneLine) {
  // Each sql entry is a literal placed in the INSERT below, and held is the wording the log must
  // use for it. The last two lie one step beyond either end of the 32-bit range.
  const struct {
    const char* sql;
    const char* held;
  } values[] = {
      {"'5'", "text"},
      {"1.0", "a real"},
      {"x'01000000'", "a blob"},
      {"2147483648", "an integer outside 32 bits"},
      {"-2147483649", "an integer outside 32 bits"},
  };
  // PassTotalLevelKey is read straight from the store, since PassTotalLevel() also depends on the
  // last level and would hide the flag's own default of 0.
  const struct {
    const char* key;
    std::function<int()> read;
    int def;
  } keys[] = {
      {"FirstOpenKey", [] { return int(SectionSettings::FirstOpen()); }, 1},
      {"SoundKey", [] { return int(SectionSettings::SoundEnable()); }, 1},
      {"MusicKey", [] { return int(SectionSettings::MusicEnable()); }, 1},
      {"LastLevelKey", [] { return SectionSettings::LastLevel(); }, 1},
      {"PassTotalLevelKey", [] { return int(KeyValueStore::GetInt("PassTotalLevelKey")); }, 0},
  };
  for (const auto& v : values) {
    for (const auto& k : keys) {
      SCOPED_TRACE(testing::Message() << k.key << " = " << v.sql);
      // The store is closed while a second connection changes its file, and reopened afterwards to
      // read the new row.
      KeyValueStore::Close();
      // REPLACE is needed because the same key already has a row from the previous value in the
      // outer loop.
      StoreRaw(folder.Path() / "prefs.sqlite", std::string("INSERT OR REPLACE INTO prefs VALUES('") + k.key + "', " + v.sql + ")");
      // Started before Open, so lines logged while opening count too. Bad rows from earlier keys
      // are still in the file, so a count of 1 also shows that they are not reported until they
      // are read.
      eng::LogCapture capture;
      ASSERT_TRUE(KeyValueStore::Open(folder.Path() / "prefs.sqlite"));
      EXPECT_EQ(k.read(), k.def);
      // The second read must give the same default without logging again.
      EXPECT_EQ(k.read(), k.def);
      EXPECT_EQ(capture.Count(LogLevel::Error), 1);
      EXPECT_TRUE(capture.Contains(LogLevel::Error, "store: \"" + std::string(k.key) + "\" holds " +
                                                        v.held + ", not a 32-bit integer; read as " +
                                                        std::to_string(k.def)));
    }
  }
}

// A level number outside 1..100 would load no level and leave an empty play field.
TEST_F(SectionSettingsTest, StoredLastLevelOutsideTheLevelsIsClampedWithOneLine) {
  // Both limits are tested one step outside and at the far end of the int range. The lowest int is
  // written as a subtraction because 2147483648 does not fit in an int.
  const struct {
    int stored;
    int read;
  } cases[] = {
      {0, 1}, {-1, 1}, {-2147483647 - 1, 1}, {101, 100}, {2147483647, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    KeyValueStore::SetInt("LastLevelKey", c.stored);
    eng::LogCapture capture;
    // Three reads share one error line, yet the next stored value must log its own, even when it
    // clamps to the same level, as 0 and -1 both do.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(SectionSettings::LastLevel(), c.read);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "LastLevelKey holds " + std::to_string(c.stored) +
                                                      ", outside 1..100; read as " +
                                                      std::to_string(c.read)));
  }
  // The other half of the rule: 1 and 100 are themselves valid, so the limits are inclusive and
  // nothing is logged.
  eng::LogCapture capture;
  for (int level : {1, 57, 100}) {
    KeyValueStore::SetInt("LastLevelKey", level);
    EXPECT_EQ(SectionSettings::LastLevel(), level);
  }
  EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(SectionSettingsTest, StoredNamesThatAreNotMembersAreLoggedAndSkipped) {
  // A current hat may be stored by name or by its number in digits, so "7" reads as Hat7. Names
  // are case-sensitive, and "hat7" falls back to Normal with a log line.
  const struct {
    const char* stored;
    HatType expected;
    bool logged;
  } current[] = {
      {"Hat7", HatType::Hat7, false},  {"7", HatType::Hat7, false},
      {"hat7", HatType::Normal, true}, {"Hat99x", HatType::Normal, true},
      {"", HatType::Normal, true},
  };
  for (const auto& c : current) {
    SCOPED_TRACE(c.stored);
    KeyValueStore::SetString("CurrentHatDataKey", c.stored);
    eng::LogCapture capture;
    EXPECT_EQ(SectionSettings::CurrentHatActive(), c.expected);
    // Comparing with logged checks both ways: the line must appear for unknown names and must be
    // missing for valid ones.
    EXPECT_EQ(capture.Contains(LogLevel::Error, "Unknown name \"" + std::string(c.stored) +
                                                    "\" in CurrentHatDataKey"),
              c.logged);
  }

  // In a list a bad name drops out rather than turning into Normal. "12" is accepted as Hat12, and
  // the remaining hats keep their stored order.
  const std::vector<std::string> names = {"Hat3", "Bogus", "12", "hat1", "Hat30"};
  // Written through PlayerPrefsX because SetListHatActives takes HatType values and cannot express
  // a name like "Bogus".
  ASSERT_TRUE(game::PlayerPrefsX::SetStringArray("ListHatActivesKey", names));
  eng::LogCapture capture;
  EXPECT_EQ(SectionSettings::GetListHatActives(),
            (std::vector{HatType::Hat3, HatType::Hat12, HatType::Hat30}));
  // One line for each of the two unknown names, so a bad entry does not stop the rest from being
  // checked.
  EXPECT_EQ(capture.Count(LogLevel::Error), 2);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Unknown name \"Bogus\" in ListHatActivesKey"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Unknown name \"hat1\" in ListHatActivesKey"));
}

}  // namespace
