/*
 * Checks how game progress changes the stored settings: which level comes next, how far the player
 * has got, and which items are owned and worn. Each test acts through Progress and reads the
 * outcome through SectionSettings, in some cases also comparing the raw stored text. The tests
 * rely on the empty store the fixture opens, since lists and levels build on what is already
 * stored.
 */
#include "game/settings/progress.h"

#include <string>
#include <vector>

#include "engine/store/key_value_store.h"
#include "game/settings/section_settings.h"
#include "settings/settings_fixture.h"

namespace {

using game::HatType;
using game::Progress;
using game::SectionSettings;
using game::SkinType;
using ProgressTest = test::FreshStore;

// One call with the highest level reached before it (lastLevel) and the level played (id). The
// returned level follows id and stops at 100, while the stored level moves only when id equals it:
// winning 40 with 12 stored returns 41 and leaves 12.
struct LevelCase {
  const char* what;
  bool skip;  // Progress::Skip, else Progress::Win
  int lastLevel;
  int id;
  int next;
  int lastLevelAfter;
  bool passedAfter;
};

TEST_F(ProgressTest, WinsAndSkipsMoveTheLastLevelOnlyFromTheHighestReached) {
  const LevelCase cases[] = {
      {"win at the highest level", false, 50, 50, 51, 51, false},
      {"win below the highest level", false, 40, 12, 13, 40, false},
      {"win at 99", false, 99, 99, 100, 100, false},
      {"win at 100", false, 100, 100, 100, 100, true},
      {"win of a level opened by video", false, 12, 40, 41, 12, false},
      {"skip at the highest level", true, 40, 40, 41, 41, false},
      {"skip below the highest level", true, 40, 12, 13, 40, false},
      {"skip at 99", true, 99, 99, 100, 100, false},
      {"skip at 100 never passes the game", true, 100, 100, 100, 100, false},
  };
  for (const LevelCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The passed flag set by the win at 100 would otherwise survive into the later skip rows that
    // end at level 100 and expect it to be false.
    eng::KeyValueStore::DeleteAll();
    SectionSettings::SetLastLevel(c.lastLevel);
    const int next = c.skip ? Progress::Skip(c.id) : Progress::Win(c.id);
    EXPECT_EQ(next, c.next);
    EXPECT_EQ(SectionSettings::LastLevel(), c.lastLevelAfter);
    EXPECT_EQ(SectionSettings::PassTotalLevel(), c.passedAfter);
  }
}

TEST_F(ProgressTest, UnlockAllLevelsOpensEveryLevelAndPassesTheLast) {
  // The fresh store starts at level 1 with no passed flag, and PassTotalLevel needs both the last
  // level and the flag, so the call has to write both.
  Progress::UnlockAllLevels();
  EXPECT_EQ(SectionSettings::LastLevel(), SectionSettings::TotalLevel());
  EXPECT_TRUE(SectionSettings::PassTotalLevel());
}

TEST_F(ProgressTest, ALevelUnlockedByVideoIsStoredOnceInUnlockOrder) {
  Progress::UnlockLevelByVideo(40);
  Progress::UnlockLevelByVideo(7);
  // The repeat neither adds a second 40 nor moves the first one behind 7.
  Progress::UnlockLevelByVideo(40);
  EXPECT_EQ(SectionSettings::GetListLevelUnlockByAds(), (std::vector{40, 7}));
  EXPECT_EQ(eng::KeyValueStore::GetString("ListLevelUnlockByAdsKey"), "ASgAAAAHAAAA");
}

TEST_F(ProgressTest, OwnedListsOnlyGrowAndHoldEachItemOnce) {
  Progress::AddOwnedHat(HatType::Hat5);
  Progress::AddOwnedHat(HatType::Hat5);
  Progress::AddOwnedHatFirst(HatType::Normal);  // the free item goes in front
  Progress::AddOwnedHatFirst(HatType::Hat5);    // already owned: stays where it is
  EXPECT_EQ(SectionSettings::GetListHatActives(), (std::vector{HatType::Normal, HatType::Hat5}));
  EXPECT_EQ(eng::KeyValueStore::GetString("ListHatActivesKey"), "AwYE|NormalHat5");

  Progress::AddOwnedSkin(SkinType::Skin3);
  Progress::AddOwnedSkinFirst(SkinType::Normal);
  // Adding an owned item the ordinary way does not move it to the back either.
  Progress::AddOwnedSkin(SkinType::Normal);
  EXPECT_EQ(SectionSettings::GetListSkinActives(),
            (std::vector{SkinType::Normal, SkinType::Skin3}));
}

TEST_F(ProgressTest, TheWornItemIsAlwaysOwned) {
  Progress::AddOwnedHat(HatType::Hat1);
  // Hat12 is not owned yet, so wearing it adds it after Hat1. The next two calls switch between
  // owned hats and must leave the list alone.
  Progress::WearHat(HatType::Hat12);
  Progress::WearHat(HatType::Hat1);
  Progress::WearHat(HatType::Hat12);
  EXPECT_EQ(SectionSettings::CurrentHatActive(), HatType::Hat12);
  EXPECT_EQ(SectionSettings::GetListHatActives(), (std::vector{HatType::Hat1, HatType::Hat12}));
  EXPECT_EQ(eng::KeyValueStore::GetString("CurrentHatDataKey"), "Hat12");

  // Wearing also works from an empty list, which then holds just the worn skin.
  Progress::WearSkin(SkinType::Skin18);
  EXPECT_EQ(SectionSettings::CurrentSkinActive(), SkinType::Skin18);
  EXPECT_EQ(SectionSettings::GetListSkinActives(), (std::vector{SkinType::Skin18}));
}

}  // namespace
