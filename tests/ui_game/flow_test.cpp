// Whole runs of the game through its screens, by pointer and by clicks: a fresh install up to
// level 2, the level list, losing and going home, sharing a win, and the rating prompt after a
// win.
#include <ctime>
#include <filesystem>
#include <iterator>
#include <optional>

#include "engine/render/image.h"
#include "engine/store/data_paths.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/text.h"
#include "game/ui/level_select/list_level.h"
#include "ui_game/game_scene_fixture.h"

namespace ui_game_test {
namespace {

using game::SectionSettings;
using game::State;

class GameFlow : public GameScene {
 protected:
  game::Level& level() const { return *gc().currentLevel; }
  std::string Caption() const { return Get<eng::ui::Text>("GamePlay/LevelName").text; }
  // Plays the level in play to its end with one shot, up to the result popup.
  void FinishWith(eng::Vector2 aim, std::string_view popup) {
    Step(0.125f);
    Shoot(aim);
    ASSERT_TRUE(StepUntil([&] { return Shown(popup); }, 6)) << popup;
    Step(1);  // the popup's buttons are out
  }
};

TEST_F(GameFlow, AFreshInstallPlaysLevelOneWinsItGoesOnToLevelTwoAndStartsAtHomeNextTime) {
  Launch();
  ASSERT_TRUE(gc().currentLevel);
  EXPECT_EQ(Caption(), "LEVEL 1");
  EXPECT_FALSE(Shown("GamePlay/BottomBtn")) << "levels 1 and 2 play without the bottom bar";

  FinishWith(kGoal, "WinPopup");
  EXPECT_FALSE(Shown("GamePlay"));
  EXPECT_EQ(SectionSettings::LastLevel(), 2) << "the win is stored when its popup opens";
  ASSERT_TRUE(Click("WinPopup/Container/Card/BtnNext"));
  Step(0.5f);
  EXPECT_FALSE(Shown("WinPopup"));
  EXPECT_TRUE(Shown("GamePlay"));
  EXPECT_EQ(gc().currentLevelObject->name(), "Level2");
  EXPECT_EQ(Caption(), "LEVEL 2");
  EXPECT_EQ(gc().currentState, State::Play);

  Launch();
  EXPECT_TRUE(Shown("Home"));
  EXPECT_FALSE(gc().currentLevel);
  EXPECT_TRUE(MusicFrom(sound().listMusicMainMenu)) << Music();
  ASSERT_TRUE(Click("Home/BtnPlay"));
  Step(0.5f);
  EXPECT_EQ(gc().currentLevelObject->name(), "Level2");
}

TEST_F(GameFlow, TheLevelListOpensFromHomeAndFromTheBarWithItsMusic) {
  SectionSettings::SetLastLevel(5);
  LaunchReturning();
  ASSERT_TRUE(Click("Home/BtnLevels"));
  Step(0.5f);
  EXPECT_FALSE(Shown("Home"));
  EXPECT_TRUE(Shown("LevelSelect/Container"));
  EXPECT_TRUE(Object("GamePlay/BottomBtn").activeSelf());
  Step(1);
  EXPECT_TRUE(MusicFrom(sound().listMusicSelectLevel)) << Music();

  gc().LoadLevel(5, false);
  Get<game::ListLevel>("LevelSelect").OnClose();
  bar().OnOpen();
  Step(0.125f);
  Tap("GamePlay/BtnLevels");
  Step(0.5f);
  EXPECT_FALSE(Shown("GamePlay"));
  EXPECT_TRUE(Shown("LevelSelect/Container"));
  EXPECT_FALSE(gc().currentLevelObject);
}

TEST_F(GameFlow, AfterLosingLevelSevenWithNineReachedHomeThenPlayReloadsSeven) {
  SectionSettings::SetLastLevel(9);
  LaunchReturning();
  gc().LoadLevel(7, false);  // as chosen from the level list
  home().OnClose();
  bar().OnOpen();
  FinishWith(kSky, "LosePopup");
  ASSERT_TRUE(Shown("RatePopup")) << "a loss of level 7 asks for a rating";
  Step(1);
  ASSERT_TRUE(Click("RatePopup/Container/BtnX"));
  Step(0.25f);  // the dim panel fades out
  ASSERT_TRUE(Click("LosePopup/Container/Card/BtnHome"));
  Step(1);  // the whole fade: the cover takes no taps
  EXPECT_TRUE(Shown("Home"));
  ASSERT_TRUE(Click("Home/BtnPlay"));
  Step(0.5f);
  EXPECT_EQ(gc().currentLevelObject->name(), "Level7");
  EXPECT_EQ(SectionSettings::LastLevel(), 9);
}

// Share on the win popup, in the game as the program starts it: the capture camera's picture in
// the cache folder, a copy for the player in the pictures folder named for the level won and the
// time, and a toast saying where it went. A second press replaces the first picture.
TEST_F(GameFlow, ShareOnTheWinPopupSavesThePictureGivesThePlayerACopyAndSaysWhere) {
  SectionSettings::SetFirstOpen(false);
  SectionSettings::SetLastLevel(4);
  LaunchProgram({}, 540, 960);
  // 2026-12-25 04:27:41 local time, then a second later.
  std::tm when{};
  when.tm_year = 126, when.tm_mon = 11, when.tm_mday = 25;
  when.tm_hour = 4, when.tm_min = 27, when.tm_sec = 41, when.tm_isdst = -1;
  double clock = static_cast<double>(std::mktime(&when));
  eng::Time::SetWallClock([&clock] { return clock; });
  ASSERT_TRUE(Click("Home/BtnPlay"));
  Step(1.2f);
  ASSERT_EQ(gc().currentLevelObject->name(), "Level4");
  FinishWith(kGoal, "WinPopup");

  const std::filesystem::path cached = eng::DataPaths::Cache() / "shared img.png";
  const std::filesystem::path pictures = eng::DataPaths::Pictures();
  for (const char* stamp : {"20261225-042741", "20261225-042742"}) {
    SCOPED_TRACE(stamp);
    std::filesystem::remove(cached);
    log.Clear();
    ASSERT_TRUE(Click("WinPopup/Container/Card/BtnShare"));
    Step(0.25f);
    ASSERT_TRUE(std::filesystem::exists(cached));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "capture: saved " + cached.string()));
    std::optional<eng::Image> picture = eng::LoadImageFile(cached.string());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 540);
    EXPECT_EQ(picture->height, 960);

    const std::filesystem::path copy = pictures / ("grapple-level-04-" + std::string(stamp) + ".png");
    ASSERT_TRUE(std::filesystem::exists(copy));
    EXPECT_EQ(std::filesystem::file_size(copy), std::filesystem::file_size(cached));
    eng::GameObject* toast = game::ToastUtil::currentClone.Get();
    ASSERT_NE(toast, nullptr) << "no toast";
    const eng::ui::Text* text = toast->GetComponentInChildren<eng::ui::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "Picture saved in " + pictures.string() + "/\n" + copy.filename().string());
    clock += 1;
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pictures), {}), 2);
}

TEST_F(GameFlow, AFreshPlayerWhoWinsLevelSixIsAskedToRateAMomentAfterTheWinPopupOpens) {
  SectionSettings::SetLastLevel(6);
  Launch();
  Step(0.125f);
  Shoot(kGoal);
  ASSERT_TRUE(StepUntil([&] { return Shown("WinPopup"); }, 6));
  Step(0.25f);
  EXPECT_FALSE(Shown("RatePopup"));
  Step(0.125f);
  EXPECT_TRUE(Shown("RatePopup"));
  EXPECT_EQ(eng::KeyValueStore::GetInt("RateLevelKey", -1), 7);
}

}  // namespace
}  // namespace ui_game_test
