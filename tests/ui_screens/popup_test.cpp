/*
 * Takes the win and lose popups from opening to the button that leaves them, and opens and closes
 * the small NoThankPopup in a scene of its own. Opening the win popup stores the progress; the
 * buttons then change the screen behind a fade. So the tests check stored values first, wait until
 * the buttons have grown in, click, and step through the fade before looking at the new screen.
 * Rewards for watched videos are delivered by calling the popup's callback directly.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/random.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/selectable.h"
#include "game/ui/popup/no_thank_popup.h"
#include "game/ui/rate/rate_controller.h"
#include "ui_screens/screens_fixture.h"

namespace {

using game::SectionSettings;

class PopupTest : public screens_test::ScreensFixture {
 protected:
  // Until every button has grown in and can be tapped.
  void WaitForButtons() { Step(1); }
  bool ListShown() const { return Shown(*list->container); }
  float ListScroll() const { return list->scroller->ScrollPosition(); }
};

TEST_F(PopupTest, EachWinShowsOneOfTheFivePraiseLines) {
  MakeScene();
  const std::set<std::string> lines{"So good", "Genius", "So magical", "So easy", "It's great"};
  std::set<std::string> seen;
  // The fixed seed makes the picks repeatable. With an even choice among five lines, one given
  // line is missed in 40 openings with a chance of about 0.8^40, or 0.0001. Comparing whole sets
  // also catches a line that is not on the list.
  eng::Random::InitState(7);
  for (int i = 0; i < 40; ++i) {
    win->OnOpen();
    seen.insert(win->tittleText->text);
    win->OnClose();
  }
  EXPECT_EQ(seen, lines);
}

TEST_F(PopupTest, EachLossShowsOneOfTheSixEncouragementLines) {
  MakeScene();
  const std::set<std::string> lines{"Try harder next time", "Don't give up",
                                    "You're almost got it", "Go on, you can do it!",
                                    "Do it again!",         "Just a little harder"};
  std::set<std::string> seen;
  // Seeded again so that the picks do not depend on which tests ran before. A change to how many
  // random numbers an opening draws gives another sequence, though 40 openings leave ample room
  // for six lines.
  eng::Random::InitState(7);
  for (int i = 0; i < 40; ++i) {
    lose->OnOpen();
    seen.insert(lose->tittleText->text);
    lose->OnClose();
  }
  EXPECT_EQ(seen, lines);
}

TEST_F(PopupTest, AnEmptyListOfLinesIsLoggedAndTheTitleStays) {
  MakeScene();
  win->tittleRandoms.clear();
  // A text that is on no list, so it can only survive if the opening leaves the title alone.
  win->tittleText->text = "kept";
  win->OnOpen();
  EXPECT_EQ(win->tittleText->text, "kept");
  EXPECT_TRUE(
      log.Contains(eng::LogLevel::Error, "ui: WinPopup has no tittleRandoms; its title stays"));
}

TEST_F(PopupTest, OpeningFadesInGrowsTheButtonsAndShrinksTheLevelIntoTheFrame) {
  SectionSettings::SetLastLevel(4);
  MakeScene();
  WinLevel(4);
  eng::Transform& level = gc->currentLevelObject->transform();
  // Alpha is still 0 right after the win. The fade and the level's move to (0, 1.5) are done after
  // kFadeSeconds, and the shrinking to 0.625 is checked 0.3 seconds later.
  EXPECT_EQ(win->container->alpha, 0);
  Step(game::WinPopup::kFadeSeconds);
  EXPECT_FLOAT_EQ(win->container->alpha, 1);
  EXPECT_NEAR(level.position().x, 0, 1e-4f);
  EXPECT_NEAR(level.position().y, 1.5f, 1e-4f);
  Step(0.3f);
  EXPECT_FLOAT_EQ(level.localScale().x, 0.625f);
  EXPECT_FLOAT_EQ(level.localScale().y, 0.625f);
  WaitForButtons();
  for (const auto& button : win->listButton)
    EXPECT_EQ(button->localScale(), eng::Vector3::One()) << button->Path();
}

TEST_F(PopupTest, ClosingResetsTheFadeAndTheButtonsForTheNextOpen) {
  MakeScene();
  WinLevel(1);
  WaitForButtons();
  // Closed through a button and not by OnClose, so the reset is checked on the path a player
  // takes. Without it the next opening would start with a full alpha and grown buttons.
  ASSERT_TRUE(Click("WinPopup/Container/Card/BtnHome"));
  StepThroughFade();
  EXPECT_FALSE(Shown(win->gameObject()));
  EXPECT_EQ(win->container->alpha, 0);
  for (const auto& button : win->listButton)
    EXPECT_EQ(button->localScale(), (eng::Vector3{0, 0, 0}));
}

// `won` is the level just won and `lastLevel` the progress stored before it; `storedLastLevel` and
// `passTotal` are what the opening must leave in the store. The two differ from `lastLevel` only
// when the highest level was won.
struct WinCase {
  const char* name;
  int won, lastLevel;
  bool adsLevel;
  int storedLastLevel;
  bool passTotal;
  int nextLoads;  // 0: the level list, scrolled to the top
  int replayLoads;
};

class PopupWin : public PopupTest, public ::testing::WithParamInterface<WinCase> {
 protected:
  // Progress is stored before the scene is built and the level won. The wait at the end is needed
  // because the buttons start at scale 0.
  void Win() {
    const WinCase& c = GetParam();
    SectionSettings::SetLastLevel(c.lastLevel);
    MakeScene();
    WinLevel(c.won, c.adsLevel);
    WaitForButtons();
  }
};

TEST_P(PopupWin, OpeningStoresTheWinAndNextGoesOn) {
  const WinCase& c = GetParam();
  Win();
  // Checked before any button is clicked: the win is stored by the opening itself, so leaving by
  // any button keeps it.
  EXPECT_EQ(SectionSettings::LastLevel(), c.storedLastLevel);
  EXPECT_EQ(SectionSettings::PassTotalLevel(), c.passTotal);
  ASSERT_TRUE(Click("WinPopup/Container/Card/BtnNext"));
  StepThroughFade();
  EXPECT_FALSE(Shown(win->gameObject()));
  // After the last level there is nothing to go on to, so Next leads to the list, scrolled to its
  // top, with level 1 as the current one again.
  if (c.nextLoads == 0) {
    EXPECT_EQ(LoadedLevel(), 0);
    EXPECT_TRUE(ListShown());
    EXPECT_EQ(ListScroll(), 0);
    EXPECT_EQ(gc->currentLevelID, 1);
    EXPECT_FALSE(Shown(ui->gamePlay->gameObject()));
  } else {
    EXPECT_EQ(LoadedLevel(), c.nextLoads);
    // Next always leads to an ordinary level, even after a win of one opened by video.
    EXPECT_FALSE(gc->IsPlayAdsLevel());
    EXPECT_TRUE(Shown(ui->gamePlay->gameObject()));
  }
}

TEST_P(PopupWin, ReplayPlaysTheWonLevelAgain) {
  const WinCase& c = GetParam();
  Win();
  ASSERT_TRUE(Click("WinPopup/Container/Card/BtnReplay"));
  StepThroughFade();
  EXPECT_EQ(LoadedLevel(), c.replayLoads);
  // Unlike Next, a replay keeps the ads flag, so winning the level again still does not move
  // progress.
  EXPECT_EQ(gc->IsPlayAdsLevel(), c.adsLevel);
  EXPECT_TRUE(Shown(ui->gamePlay->gameObject()));
  EXPECT_FALSE(Shown(win->gameObject()));
  EXPECT_EQ(SectionSettings::LastLevel(), c.storedLastLevel) << "a replay stores nothing more";
}

// Winning the highest level 50 stores 51, while winning 20 again leaves 50 and goes on to 21.
// Level 100 cannot raise the number further, so it sets the finished flag instead. The win of 40,
// opened by video, leaves 12 in place, and Next returns to 12 rather than going on to 41.
INSTANTIATE_TEST_SUITE_P(Table, PopupWin,
                         ::testing::Values(WinCase{"Highest50", 50, 50, false, 51, false, 51, 50},
                                           WinCase{"Earlier20", 20, 50, false, 50, false, 21, 20},
                                           WinCase{"Highest99", 99, 99, false, 100, false, 100, 99},
                                           WinCase{"Last100", 100, 100, false, 100, true, 0, 100},
                                           WinCase{"OpenedByVideo40", 40, 12, true, 12, false, 12,
                                                   40}),
                         [](const auto& info) { return info.param.name; });

TEST_F(PopupTest, WinHomeAndLevelListLeaveThePlayField) {
  SectionSettings::SetLastLevel(30);
  MakeScene();
  ui->home->OnClose();
  WinLevel(30);
  WaitForButtons();
  ASSERT_TRUE(Click("WinPopup/Container/Card/BtnHome"));
  StepThroughFade();
  EXPECT_EQ(LoadedLevel(), 0);
  EXPECT_TRUE(Shown(ui->home->gameObject()));
  EXPECT_FALSE(Shown(win->gameObject()));

  ui->home->OnClose();
  // The win of 30 has already moved progress to 31, so this is again a win of the highest level
  // and makes 32 the current one. Its row in the list is (32 - 1) / 3 = 10, far enough down for
  // the scroll position to be above 0.
  WinLevel(31);
  WaitForButtons();
  ASSERT_TRUE(Click("WinPopup/Container/Card/BtnLevels"));
  StepThroughFade();
  EXPECT_EQ(LoadedLevel(), 0);
  EXPECT_TRUE(ListShown());
  EXPECT_FALSE(Shown(ui->home->gameObject()));
  EXPECT_FALSE(Shown(win->gameObject()));
  EXPECT_TRUE(MusicFrom(game::SoundManager::instance->listMusicSelectLevel));
  EXPECT_GT(ListScroll(), 0) << "the list opens at the current level, 32";
}

TEST_F(PopupTest, AWinOfLevel6AsksForARatingAMomentAfterTheOpening) {
  SectionSettings::SetLastLevel(6);
  MakeScene();
  WinLevel(6);
  // Still 0 at this point: the rating check waits for its delay, and two more frames make sure
  // that it has run. The value it leaves is 7, one above the level won.
  EXPECT_EQ(game::RateController::RateLevel(), 0);
  Step(game::WinPopup::kRateCheckDelay + 2 * screens_test::kFrame);
  EXPECT_EQ(game::RateController::RateLevel(), 7);
}

TEST_F(PopupTest, TheSkipCannotBeTappedInTheFirstSecond) {
  SectionSettings::SetLastLevel(12);
  MakeScene();
  LoseLevel(12);
  // 0.7 seconds fall inside the locked first second; the 0.35 added below bring the total to 1.05,
  // just past it.
  Step(0.7f);
  EXPECT_FALSE(lose->buttonNext->IsInteractable());
  EXPECT_FALSE(Click("LosePopup/Container/Card/BtnSkip"));
  Step(0.35f);
  // Makes sure that the request for a video found below comes from this tap.
  log.Clear();
  ASSERT_TRUE(Click("LosePopup/Container/Card/BtnSkip"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "Show Rewarded Ad"));
  StepThroughFade();
  EXPECT_TRUE(Shown(lose->gameObject())) << "no reward, no skip";
  EXPECT_EQ(SectionSettings::LastLevel(), 12);
}

// `lost` is the level skipped, `storedLastLevel` the progress expected after the reward and
// `loads` the level played next.
struct SkipCase {
  const char* name;
  int lost, lastLevel;
  bool adsLevel;
  int storedLastLevel;
  int loads;  // 0: the level list, scrolled to the top
};

class PopupSkip : public PopupTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(PopupSkip, TheVideosRewardPassesTheLostLevel) {
  const SkipCase& c = GetParam();
  SectionSettings::SetLastLevel(c.lastLevel);
  MakeScene();
  LoseLevel(c.lost, c.adsLevel);
  WaitForButtons();
  // Called in place of a watched video. The progress is stored at once, while the next level is
  // loaded only behind the fade, so the two are checked on either side of it.
  lose->OnSkipVideoCompleted();
  EXPECT_EQ(SectionSettings::LastLevel(), c.storedLastLevel);
  StepThroughFade();
  EXPECT_FALSE(Shown(lose->gameObject()));
  EXPECT_FALSE(SectionSettings::PassTotalLevel()) << "a skip never finishes the game";
  if (c.loads == 0) {
    EXPECT_EQ(LoadedLevel(), 0);
    EXPECT_TRUE(ListShown());
    EXPECT_EQ(ListScroll(), 0);
    EXPECT_EQ(gc->currentLevelID, 1);
  } else {
    EXPECT_EQ(LoadedLevel(), c.loads);
    EXPECT_FALSE(gc->IsPlayAdsLevel());
    EXPECT_TRUE(Shown(ui->gamePlay->gameObject()));
    EXPECT_TRUE(MusicFrom(game::SoundManager::instance->listMusicGamePlay));
  }
}

// Skipping counts like a win for progress: the highest level 12 stores 13, the earlier level 5
// leaves 12 and goes on to 6. Level 40, opened by video, returns to 12. Skipping 100 leads to the
// list, but unlike a win it does not set the finished flag.
INSTANTIATE_TEST_SUITE_P(Table, PopupSkip,
                         ::testing::Values(SkipCase{"Highest12", 12, 12, false, 13, 13},
                                           SkipCase{"Earlier5", 5, 12, false, 12, 6},
                                           SkipCase{"OpenedByVideo40", 40, 12, true, 12, 12},
                                           SkipCase{"Highest99", 99, 99, false, 100, 100},
                                           SkipCase{"Last100", 100, 100, false, 100, 0}),
                         [](const auto& info) { return info.param.name; });

TEST_F(PopupTest, LoseReplayReloadsTheLevelAsAReplay) {
  SectionSettings::SetLastLevel(40);
  SectionSettings::SetListLevelUnlockByAds({60});
  MakeScene();
  LoseLevel(60, true);
  WaitForButtons();
  ASSERT_TRUE(Click("LosePopup/Container/Card/BtnReplay"));
  // Has to be read before the fade is stepped through: the flag is set by the tap and lives only
  // until the load behind the fade.
  EXPECT_TRUE(gc->IsReplayLevel());
  StepThroughFade();
  EXPECT_EQ(LoadedLevel(), 60);
  EXPECT_TRUE(gc->IsPlayAdsLevel()) << "still an ads level";
  EXPECT_FALSE(gc->IsReplayLevel()) << "cleared by the load";
  EXPECT_TRUE(Shown(ui->gamePlay->gameObject()));
  EXPECT_FALSE(Shown(lose->gameObject()));
}

TEST_F(PopupTest, LoseHomeAndLevelListLeaveThePlayField) {
  SectionSettings::SetLastLevel(30);
  MakeScene();
  ui->home->OnClose();
  LoseLevel(30);
  WaitForButtons();
  ASSERT_TRUE(Click("LosePopup/Container/Card/BtnHome"));
  StepThroughFade();
  EXPECT_EQ(LoadedLevel(), 0);
  EXPECT_TRUE(Shown(ui->home->gameObject()));
  EXPECT_FALSE(Shown(lose->gameObject()));

  ui->home->OnClose();
  // Level 30 can be lost a second time with the same progress, since a loss stores nothing; the
  // matching test for wins has to move on to 31.
  LoseLevel(30);
  WaitForButtons();
  ASSERT_TRUE(Click("LosePopup/Container/Card/BtnLevels"));
  StepThroughFade();
  EXPECT_EQ(LoadedLevel(), 0);
  EXPECT_TRUE(ListShown());
  EXPECT_FALSE(Shown(lose->gameObject()));
  EXPECT_TRUE(MusicFrom(game::SoundManager::instance->listMusicSelectLevel));
}

TEST_F(PopupTest, WithoutTheBridgeTheSkipLogsAndDoesNothing) {
  SectionSettings::SetLastLevel(12);
  MakeScene();
  eng::Destroy(*scene.Find("Bridge"));
  LoseLevel(12);
  // The skip button takes no taps in its first second, so the test waits just beyond that.
  Step(1.1f);
  ASSERT_TRUE(Click("LosePopup/Container/Card/BtnSkip"));
  StepThroughFade();
  EXPECT_TRUE(
      log.Contains(eng::LogLevel::Error,
                   "ui: no Bridge to show the video that skips the level; nothing happens"));
  EXPECT_TRUE(Shown(lose->gameObject()));
  EXPECT_EQ(SectionSettings::LastLevel(), 12);
}

}  // namespace

namespace {

// Uses a bare scene without the screens fixture, so it has to reset the shared clock itself, both
// before it starts and after it ends.
TEST(NoThankPopup, GrowsInAndAClosingDuringTheGrowthLeavesItShut) {
  eng::Time::Reset();
  eng::Scene scene;
  eng::GameObject& go = scene.CreateGameObject("NoThank");
  eng::GameObject& panel = scene.CreateGameObject("Panel", &go.transform());
  panel.transform().SetLocalScale({0, 0, 0});
  auto& popup = go.AddComponent<game::NoThankPopup>();
  // Set by hand before the first opening, as no template connects the popup to its panel here. The
  // panel starts at scale 0 and the object inactive, so both the activation and the growth must
  // come from OnOpen.
  popup.container = &panel;
  go.SetActive(false);

  popup.OnOpen();
  EXPECT_TRUE(go.activeSelf());
  // 25 frames of 1/64 second are about 0.39 seconds, enough for the panel to reach its full size.
  for (int i = 0; i < 25; ++i) scene.Tick(1.0f / 64);
  EXPECT_EQ(panel.transform().localScale(), eng::Vector3::One());

  popup.OnClose();
  // Reopened and closed again after a single frame, in the middle of the growth. If the growth
  // kept running after the close, the 25 frames that follow would bring the panel's scale back
  // above 0.
  popup.OnOpen();
  scene.Tick(1.0f / 64);
  popup.OnClose();
  for (int i = 0; i < 25; ++i) scene.Tick(1.0f / 64);
  EXPECT_FALSE(go.activeSelf());
  EXPECT_EQ(panel.transform().localScale(), (eng::Vector3{0, 0, 0}));
  eng::Time::Reset();
}

}  // namespace
