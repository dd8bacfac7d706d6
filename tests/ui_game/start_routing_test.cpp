// Where the game starts: straight into play for a first-time player, the level list once every
// level is passed, the home screen otherwise; and the music each of those starts with.
#include "engine/store/key_value_store.h"
#include "game/ui/level_select/list_level.h"
#include "ui_game/game_scene_fixture.h"

namespace ui_game_test {
namespace {

using game::SectionSettings;
using game::State;

class StartRouting : public GameScene {};

TEST_F(StartRouting, AFirstStartPlaysLevelOneWithTheInGameBarAndAReturningOneShowsHome) {
  Launch();
  EXPECT_FALSE(Shown("Home"));
  EXPECT_TRUE(Shown("GamePlay"));
  ASSERT_TRUE(gc().currentLevel);
  EXPECT_EQ(gc().currentLevelObject->name(), "Level1");
  EXPECT_EQ(gc().currentState, State::Play);
  EXPECT_EQ(Get<eng::ui::Text>("GamePlay/LevelName").text, "LEVEL 1");
  EXPECT_TRUE(MusicFrom(sound().listMusicGamePlay)) << Music();
  EXPECT_FALSE(SectionSettings::FirstOpen());
  EXPECT_EQ(eng::KeyValueStore::GetInt("FirstOpenKey", -1), 0);

  Launch();
  EXPECT_TRUE(Shown("Home"));
  EXPECT_FALSE(Shown("GamePlay"));
  EXPECT_FALSE(gc().currentLevel);
  EXPECT_EQ(gc().currentState, State::Menu);
  EXPECT_TRUE(MusicFrom(sound().listMusicMainMenu)) << Music();
}

// --level N starts the game scene in level N with the in-game bar, as the home screen's play
// button would, whoever starts it; progress stays as stored.
TEST_F(StartRouting, TheLevelOptionOpensThatLevelWithTheInGameBar) {
  const struct {
    const char* name;
    bool firstOpen;
    int lastLevel;
    bool passTotalLevel;
    int level;
  } cases[] = {
      {"a first start", true, 1, false, 7},
      {"a returning player", false, 12, false, 3},
      {"beyond the level reached", false, 4, false, 40},
      {"every level passed", false, 100, true, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SectionSettings::SetFirstOpen(c.firstOpen);
    SectionSettings::SetLastLevel(c.lastLevel);
    SectionSettings::SetPassTotalLevel(c.passTotalLevel);
    log.Clear();
    LaunchProgram({.level = c.level});
    EXPECT_FALSE(Shown("Home"));
    EXPECT_FALSE(game::ListLevel::instance->container->activeInHierarchy());
    EXPECT_TRUE(Shown("GamePlay"));
    ASSERT_TRUE(gc().currentLevel);
    EXPECT_EQ(gc().currentLevelObject->name(), "Level" + std::to_string(c.level));
    EXPECT_EQ(gc().currentState, State::Play);
    EXPECT_EQ(Get<eng::ui::Text>("GamePlay/LevelName").text, "LEVEL " + std::to_string(c.level));
    EXPECT_TRUE(MusicFrom(sound().listMusicGamePlay)) << Music();
    int loads = 0;
    for (const eng::LogLine& line : log.Lines()) loads += line.text.starts_with("Load Level ");
    EXPECT_EQ(loads, 1) << "no other level is loaded first";
    EXPECT_EQ(SectionSettings::LastLevel(), c.lastLevel);
    EXPECT_FALSE(SectionSettings::FirstOpen());
  }
}

// The play field alone, for thumbnails, only under an option that says so.
TEST_F(StartRouting, TheLevelWithoutScreensOptionShowsOnlyThePlayField) {
  LaunchProgram({.levelWithoutScreens = 5});
  Tick();
  EXPECT_EQ(scene->Find("Game"), nullptr);
  EXPECT_EQ(game::UIController::instance.Get(), nullptr);
  EXPECT_NE(scene->Find("Play/LevelParent/Level5"), nullptr);
}

struct RouteCase {
  const char* name;
  bool firstOpen;
  int lastLevel;
  bool passTotalLevel;
  bool homeShown;
  bool playing;
  game::SoundManager::ClipList game::SoundManager::*music;
};

class StartRoutingTable : public GameScene, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(StartRoutingTable, RoutesByTheStoredProgress) {
  const RouteCase& c = GetParam();
  SectionSettings::SetFirstOpen(c.firstOpen);
  SectionSettings::SetLastLevel(c.lastLevel);
  SectionSettings::SetPassTotalLevel(c.passTotalLevel);
  Launch();
  EXPECT_EQ(Shown("Home"), c.homeShown);
  EXPECT_EQ(Shown("GamePlay"), c.playing);
  EXPECT_EQ(static_cast<bool>(gc().currentLevel), c.playing);
  if (c.playing) {
    EXPECT_EQ(gc().currentLevelID, c.lastLevel);
  }
  EXPECT_TRUE(MusicFrom(sound().*c.music)) << Music();
  // Only the straight start into play counts the first start as handled.
  EXPECT_EQ(SectionSettings::FirstOpen(), c.firstOpen && !c.playing);
}

INSTANTIATE_TEST_SUITE_P(
    Progress, StartRoutingTable,
    ::testing::Values(
        RouteCase{"FirstStart", true, 1, false, false, true, &game::SoundManager::listMusicGamePlay},
        // An older install that never stored the flag but has progress still counts as first.
        RouteCase{"FirstStartFurtherOn", true, 12, false, false, true, &game::SoundManager::listMusicGamePlay},
        RouteCase{"Returning", false, 12, false, true, false, &game::SoundManager::listMusicMainMenu},
        RouteCase{"AtTheLastLevel", false, 100, false, true, false, &game::SoundManager::listMusicMainMenu},
        // At level 100 the first start is not taken straight into play.
        RouteCase{"FirstStartAtTheLastLevel", true, 100, false, true, false,
                  &game::SoundManager::listMusicMainMenu},
        RouteCase{"EverythingPassed", false, 100, true, false, false, &game::SoundManager::listMusicSelectLevel},
        RouteCase{"EverythingPassedOnAFirstStart", true, 100, true, false, false,
                  &game::SoundManager::listMusicSelectLevel}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ui_game_test
