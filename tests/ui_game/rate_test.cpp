// The rating prompt: its three checkpoints, the star panel, and the two stored rating keys.
#include "game/services/build_settings.h"
#include "engine/store/key_value_store.h"
#include "game/ui/rate/rate_controller.h"
#include "game/ui/rate/rate_popup.h"
#include "ui_game/game_scene_fixture.h"

namespace ui_game_test {
namespace {

using game::RateController;

// A prompt opens in two ways here: AskAt goes through the checkpoint rule with its stored keys,
// OpenPrompt skips the rule and shows the popup directly.
class RatePrompt : public GameScene {
 protected:
  void SetUp() override { LaunchReturning(); }

  game::RatePopup& popup() const { return Get<game::RatePopup>("RatePopup"); }
  bool Open() const { return Shown("RatePopup"); }
  // The prompt as a result popup asks for it with `level` current; true if it opened.
  bool AskAt(int level) {
    // Only the level number is set and no level is loaded. The popup opens 0.1 seconds after the
    // check, so 0.125 seconds is enough to see it.
    gc().currentLevelID = level;
    RateController::instance->CheckRateStatus();
    Step(0.125f);
    return Open();
  }
  // Opened and settled: the close button is out.
  void OpenPrompt() {
    RateController::instance->ShowRatePopup();
    // The close button has finished growing 1.25 seconds after opening, so the prompt is at rest
    // by then.
    Step(1.5f);
    ASSERT_TRUE(Open());
  }
  // Reads the stars in order as text, a star for each one showing the popup's starOn sprite: with
  // three lit it is "***..".
  std::string Lit() const {
    std::string stars;
    for (int i = 1; i <= 5; ++i)
      stars += Get<eng::ui::Image>("RatePopup/Container/Stars/Star" + std::to_string(i)).sprite == popup().starOn ? '*' : '.';
    return stars;
  }
  float Scale(std::string_view path) const { return Object(path).transform().localScale().x; }
};

// One row of the checkpoint table: the level just played, what was stored before it, and whether
// the prompt is due.
struct Checkpoint {
  int level;
  int rateLevel;  // stored before
  bool hasRate;
  bool prompts;
};

class RateCheckpoints : public RatePrompt, public ::testing::WithParamInterface<Checkpoint> {};

TEST_P(RateCheckpoints, PromptsAtLevelsSevenThirteenAndNineteenEachOnceUntilRated) {
  const Checkpoint& c = GetParam();
  RateController::SetRateLevel(c.rateLevel);
  RateController::SetHasRate(c.hasRate);
  EXPECT_EQ(AskAt(c.level), c.prompts);
  // The default of -1 tells a missing key from a stored 0. A prompt stores its own level, while a
  // refused one leaves the old value, so 19 stays 19 when level 13 asks.
  EXPECT_EQ(eng::KeyValueStore::GetInt("RateLevelKey", -1), c.prompts ? c.level : c.rateLevel);
}

// Level 19 asks with 0 stored, so earlier checkpoints need not have been seen. Level 13 with 19
// stored stays quiet, because only a lower stored level lets it ask. The last row equals the
// second except that the player has rated.
INSTANTIATE_TEST_SUITE_P(Table, RateCheckpoints,
                         ::testing::Values(Checkpoint{7, 0, false, true}, Checkpoint{13, 7, false, true},
                                           Checkpoint{19, 13, false, true}, Checkpoint{19, 0, false, true},
                                           Checkpoint{7, 7, false, false}, Checkpoint{13, 19, false, false},
                                           Checkpoint{6, 0, false, false}, Checkpoint{8, 0, false, false},
                                           Checkpoint{25, 0, false, false}, Checkpoint{13, 7, true, false}));

TEST_F(RatePrompt, OpensATenthOfASecondAfterTheCheckScalesInAndRevealsTheCloseButtonAfterASecond) {
  gc().currentLevelID = 7;
  RateController::instance->CheckRateStatus();
  // The level is stored by the check itself, before the popup is even open.
  EXPECT_EQ(RateController::RateLevel(), 7);
  // All frames of the tenth of a second but the last, so the next tick alone must open it.
  StepFrames(Frames(0.1f) - 1);
  EXPECT_FALSE(Open());
  Tick();
  ASSERT_TRUE(Open());
  EXPECT_EQ(Lit(), ".....");
  EXPECT_TRUE(Shown("PanelPopup"));
  Step(0.25f);
  EXPECT_FLOAT_EQ(ui().panelPopup->color.a, game::UIController::kPanelAlpha);
  // Half a second after opening the container is at full size while both buttons are still at
  // zero; the close button follows by 1.25 seconds.
  Step(0.25f);
  EXPECT_FLOAT_EQ(Scale("RatePopup/Container"), 1);
  EXPECT_EQ(Scale("RatePopup/Container/BtnX"), 0);
  EXPECT_EQ(Scale("RatePopup/Container/BtnRate"), 0);
  Step(0.75f);
  EXPECT_FLOAT_EQ(Scale("RatePopup/Container/BtnX"), 1);
  ASSERT_TRUE(Click("RatePopup/Container/BtnX"));
  EXPECT_FALSE(Open());
  // The container drops to zero at once, while the dark panel behind it gets another quarter
  // second to go.
  EXPECT_EQ(Scale("RatePopup/Container"), 0);
  Step(0.25f);
  EXPECT_FALSE(Shown("PanelPopup"));
}

TEST_F(RatePrompt, ThreeStarsCloseThePromptQuietlyAndTheNextCheckpointAsksAgain) {
  ASSERT_TRUE(AskAt(7));
  Step(1.5f);
  ASSERT_TRUE(Click("RatePopup/Container/Stars/Star3"));
  EXPECT_EQ(Lit(), "***..");
  // A low rating closes the prompt between 0.25 and 0.3 seconds after the tap, late enough for the
  // lit stars to be seen.
  Step(0.25f);
  EXPECT_TRUE(Open());
  Step(0.05f);
  EXPECT_FALSE(Open());
  EXPECT_FALSE(eng::KeyValueStore::HasKey("HasRateKey"));
  Step(0.5f);
  EXPECT_TRUE(AskAt(13));
}

TEST_F(RatePrompt, FiveStarsRevealTheRateButtonWhichOpensTheStoreAndEndsAllPrompts) {
  ASSERT_TRUE(AskAt(7));
  Step(1.5f);
  ASSERT_TRUE(Click("RatePopup/Container/Stars/Star5"));
  EXPECT_EQ(Lit(), "*****");
  Step(0.25f);
  EXPECT_FLOAT_EQ(Scale("RatePopup/Container/BtnRate"), 1.25f);
  Step(1);
  EXPECT_TRUE(Open()) << "a high rating keeps the prompt open";
  ASSERT_TRUE(Click("RatePopup/Container/BtnRate"));
  EXPECT_EQ(eng::KeyValueStore::GetInt("HasRateKey", -1), 1);
  EXPECT_EQ(openedUrls, std::vector<std::string>{std::string(game::BuildSettings::kStorePage)});
  EXPECT_FALSE(Open());
  Step(0.5f);
  // The stored level is 7, so 13 would ask again; only the stored rating holds it back.
  EXPECT_FALSE(AskAt(13));
  EXPECT_FALSE(AskAt(19));
}

TEST_F(RatePrompt, TheLastTapDecides) {
  OpenPrompt();
  ASSERT_TRUE(Click("RatePopup/Container/Stars/Star5"));
  Step(0.25f);
  ASSERT_TRUE(Click("RatePopup/Container/Stars/Star2"));
  EXPECT_EQ(Lit(), "**...") << "only two stars, though the rate button is out";
  Step(0.3f);
  EXPECT_FALSE(Open());

  OpenPrompt();
  ASSERT_TRUE(Click("RatePopup/Container/Stars/Star2"));
  // A tenth of a second is still inside the low rating's closing delay, so the second tap has to
  // call that closing off.
  Step(0.1f);
  ASSERT_TRUE(Click("RatePopup/Container/Stars/Star4"));
  Step(1);
  EXPECT_TRUE(Open()) << "a high rating tapped after a low one keeps the prompt open";
  EXPECT_EQ(Lit(), "****.");
}

TEST_F(RatePrompt, AnImageThatIsNoStarLightsAllFiveAndNothingElse) {
  OpenPrompt();
  // The panel's image matches none of the stars. All five light up, yet it counts neither as a
  // high rating, which would bring out the rate button, nor as a low one, which would close the
  // prompt.
  popup().OnStarClicked(*ui().panelPopup);
  EXPECT_EQ(Lit(), "*****");
  Step(1);
  EXPECT_TRUE(Open());
  EXPECT_EQ(Scale("RatePopup/Container/BtnRate"), 0);
}

}  // namespace
}  // namespace ui_game_test
