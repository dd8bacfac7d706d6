// The in-game bar: its caption, skipping by video, leaving for the level list and the shop.
#include "ui_game/game_scene_fixture.h"

namespace ui_game_test {
namespace {

using game::State;

class InGameBar : public GameScene {
 protected:
  // A first start straight into `level`.
  void StartIn(int level) {
    game::SectionSettings::SetLastLevel(level);
    Launch();
    ASSERT_TRUE(gc().currentLevel);
    Step(0.125f);  // past the level's first tenth of a second, when presses are ignored
  }
  game::Level& level() const { return *gc().currentLevel; }
};

TEST_F(InGameBar, TheCaptionNamesEveryLevelLoaded) {
  StartIn(3);
  EXPECT_EQ(Get<eng::ui::Text>("GamePlay/LevelName").text, "LEVEL 3");
  gc().LoadLevel(42, false);
  EXPECT_EQ(Get<eng::ui::Text>("GamePlay/LevelName").text, "LEVEL 42");
  EXPECT_EQ(bar().LevelName(), "LEVEL 42");
}

TEST_F(InGameBar, SkipAsksForAVideoOnlyInPlayAndAVideoNotWatchedLeavesTheLevelRunning) {
  StartIn(3);
  ASSERT_TRUE(Click("GamePlay/BottomBtn/BtnSkip"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "Show Rewarded Ad"));
  Step(3);
  EXPECT_EQ(gc().currentState, State::Play);
  EXPECT_FALSE(level().IsFinished());

  log.Clear();
  gc().DoWin();
  bar().OnClickSkipLevel();  // during the win's wait the game is in the menu state
  EXPECT_FALSE(log.Contains(eng::LogLevel::Info, "Show Rewarded Ad"));
}

TEST_F(InGameBar, TheLevelListButtonLeavesPlayOnceEvenWhenPressedTwice) {
  StartIn(5);
  ASSERT_TRUE(Click("GamePlay/BtnLevels"));
  EXPECT_EQ(gc().currentState, State::Menu) << "at once, so nothing else starts during the fade";
  Step(0.25f);
  bar().OnClickSelectLevel();  // a second press finds the menu state
  eng::Handle<eng::GameObject> played = gc().currentLevelObject;
  Step(0.25f);
  EXPECT_FALSE(Shown("GamePlay"));
  EXPECT_TRUE(Object("GamePlay/BottomBtn").activeSelf()) << "ready for the next level played";
  Tick();
  EXPECT_FALSE(played) << "the level is gone";
  Step(0.5f);
  EXPECT_FALSE(ui().fadeScreen->gameObject().activeSelf()) << "no second fade";
  Step(1);
  EXPECT_TRUE(MusicFrom(sound().listMusicSelectLevel)) << Music();
}

TEST_F(InGameBar, TheShopOpensWhileTheLevelRunsButNotOnceTheCharacterReachedItsGoal) {
  StartIn(4);  // a level without the item popup over the play field
  ASSERT_TRUE(Click("GamePlay/BtnShop"));
  EXPECT_TRUE(Shown("ShopPopup"));
  Get<game::ShopPopup>("ShopPopup").OnClose();
  Step(0.6f);  // the shop fades out before it lets the play field have the pointer

  Shoot(kGoal);
  ASSERT_TRUE(StepUntil([this] { return level().isWin; }));
  ASSERT_TRUE(Click("GamePlay/BtnShop"));
  EXPECT_FALSE(Shown("ShopPopup"));
}

TEST_F(InGameBar, AWinClosesTheBarAboutTwoSecondsAfterTheGoalIsReached) {
  StartIn(3);
  Shoot(kGoal);
  ASSERT_TRUE(StepUntil([this] { return level().isWin; }));
  EXPECT_EQ(gc().currentState, State::Menu);
  EXPECT_FALSE(Object("GamePlay/BottomBtn").activeSelf());
  Step(1.9f);
  EXPECT_TRUE(Shown("GamePlay"));
  Step(0.2f);
  EXPECT_FALSE(Shown("GamePlay"));
}

}  // namespace
}  // namespace ui_game_test
