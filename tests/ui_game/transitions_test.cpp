// The screen fade that covers every change of screen, and the dim panel behind the rating popup.
#include "engine/tween/ease.h"
#include "ui_game/game_scene_fixture.h"

namespace ui_game_test {
namespace {

// Stands in for a screen whose change runs at the covered moment.
class CoverProbe final : public eng::Component {
 public:
  int calls = 0;
  float coverAlpha = -1;  // the cover's alpha when the change ran
  // Frame number of the last call, to be compared with the frame in which the cover became
  // complete.
  int frame = -1;

  void OnCovered() {
    ++calls;
    coverAlpha = game::UIController::instance->fadeScreen->color.a;
    frame = static_cast<int>(eng::Time::frameCount());
  }
};

class Transitions : public GameScene {
 protected:
  void SetUp() override {
    LaunchReturning();
    // The probe goes into the scene that the launch has just set up, so the launch must come
    // first; the scene object holds the component and this pointer only refers to it.
    probe = &scene->CreateGameObject("Probe").AddComponent<CoverProbe>();
  }
  eng::ui::Image& cover() const { return *ui().fadeScreen; }
  eng::ui::Image& panel() const { return *ui().panelPopup; }
  game::Callback<> Covered() const { return game::Callback<>::Bind(probe, &CoverProbe::OnCovered); }

  CoverProbe* probe = nullptr;
};

// The standard back curves, overshoot 1.70158.
float InBack(float t) { return 2.70158f * t * t * t - 1.70158f * t * t; }
// Mirror image of the curve above: OutBack(t) equals 1 - InBack(1 - t).
float OutBack(float t) { return 1 + 2.70158f * std::pow(t - 1, 3.0f) + 1.70158f * std::pow(t - 1, 2.0f); }

TEST_F(Transitions, TheFadeCoversWithBackInRunsTheChangeWhenCoveredAndUncoversWithBackOut) {
  constexpr int kHalf = 32;  // frames of 1/64 s in each half second
  ui().StartFadeScreen(Covered());
  EXPECT_TRUE(cover().gameObject().activeSelf());
  // Half of the 32 covering frames: InBack(0.5) = 0.3377 - 0.4254 = -0.088, hence the negative
  // alpha.
  StepFrames(16);
  EXPECT_NEAR(cover().color.a, InBack(0.5f), 1e-4f);
  EXPECT_LT(cover().color.a, 0) << "back-in dips first: half-way through the screen is still uncovered";
  StepFrames(10);
  EXPECT_NEAR(cover().color.a, InBack(26.0f / kHalf), 1e-4f);
  // 31 frames so far, one short of full cover, so the change must not have run yet.
  StepFrames(5);
  EXPECT_EQ(probe->calls, 0);
  Tick();
  EXPECT_EQ(probe->calls, 1);
  EXPECT_EQ(probe->frame, eng::Time::frameCount()) << "the change runs in the frame the cover is complete";
  EXPECT_FLOAT_EQ(probe->coverAlpha, 1);
  // Uncovering writes 1 - OutBack(t). Six frames in, that is about 0.326, the same alpha as six
  // frames before full cover.
  StepFrames(6);
  EXPECT_NEAR(cover().color.a, 1 - OutBack(6.0f / kHalf), 1e-4f);
  // 63 of the 64 frames are done, so the cover is still active; the next tick completes the
  // second.
  StepFrames(25);
  EXPECT_TRUE(cover().gameObject().activeSelf());
  Tick();
  EXPECT_FALSE(cover().gameObject().activeSelf()) << "inactive once the whole second is over";
  EXPECT_EQ(probe->calls, 1);
}

TEST_F(Transitions, AFadeWithoutAChangeStillCoversAndUncovers) {
  ui().StartFadeScreen();
  // The covered moment passes here with no callback to run, and the log check below shows that
  // this counts as no error.
  Step(0.5f);
  EXPECT_TRUE(cover().gameObject().activeSelf());
  Step(0.5f);
  EXPECT_FALSE(cover().gameObject().activeSelf());
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

TEST_F(Transitions, EachFadeRunsItsOwnChangeAndAGoneOwnerIsSkipped) {
  CoverProbe& other = scene->CreateGameObject("Gone").AddComponent<CoverProbe>();
  ui().StartFadeScreen(Covered());
  // Started before any frame has passed, so both fades are under way together; the second must not
  // drop the first one's change.
  ui().StartFadeScreen(game::Callback<>::Bind(&other, &CoverProbe::OnCovered));
  // The bound owner is gone before the covered moment, and other must not be used from here on.
  eng::Destroy(other.gameObject());
  Step(1);
  EXPECT_EQ(probe->calls, 1);
  EXPECT_FALSE(cover().gameObject().activeSelf());
}

TEST_F(Transitions, WhileTheScreenIsCoveredTheButtonsBelowTakeNoClick) {
  ui().StartFadeScreen(Covered());
  // One frame in, the cover's alpha is still about zero, so it is the active cover and not its
  // opacity that stops the click.
  Tick();
  EXPECT_FALSE(Click("Home/BtnPlay"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error,
                           "ui: click on \"Game/Canvas/Home/BtnPlay\": it is covered by \"Game/Canvas/FadeScreen\""));
  // Runs the fade to its end, where the cover goes inactive and clicks reach the buttons again.
  Step(1);
  EXPECT_TRUE(Click("Home/BtnLevels"));
}

TEST_F(Transitions, ThePanelFadesInFromNothingToItsDimAlphaWhateverItHadBefore) {
  // Starts from full alpha, so the fade has to reset it to 0, and from a distinct colour, so a
  // change to red or blue would show.
  panel().color = {0.1f, 0.2f, 0.3f, 1};
  ui().FadeInPanel();
  EXPECT_TRUE(panel().gameObject().activeSelf());
  EXPECT_EQ(panel().color.a, 0) << "the first frame shows nothing";
  Step(0.125f);
  EXPECT_NEAR(panel().color.a, game::UIController::kPanelAlpha / 2, 1e-5f);
  Step(0.125f);
  // Compared exactly: the finished fade must land on the dim alpha itself, not on a value near it.
  EXPECT_EQ(panel().color.a, 190.0f / 255.0f);
  EXPECT_EQ(panel().color.r, 0.1f);
  EXPECT_EQ(panel().color.b, 0.3f);

  ui().FadeInPanelForLoading();
  // The loading variant must stand at the dim alpha after 0.1 s, a time at which FadeInPanel would
  // still be under way.
  Step(0.1f);
  EXPECT_EQ(panel().color.a, 190.0f / 255.0f);
}

TEST_F(Transitions, ThePanelFadesOutLinearlyAndGoesInactiveWithoutAFinalStep) {
  ui().FadeInPanel();
  Step(0.25f);
  const float start = panel().color.a;
  ui().FadeOutPanel();
  Step(0.125f);
  EXPECT_NEAR(panel().color.a, start / 2, 1e-5f);
  // 15 of the 16 frames in the quarter second are done, which leaves start / 16 as the alpha.
  Step(0.125f - kFrame);
  EXPECT_TRUE(panel().gameObject().activeSelf());
  // The 16th frame switches the panel off without writing alpha 0, so FadeInPanel has to set its
  // own start value.
  Tick();
  EXPECT_FALSE(panel().gameObject().activeSelf());
  EXPECT_NEAR(panel().color.a, start / 16, 1e-5f) << "the last step written stays";
}

TEST_F(Transitions, ShowListLevelSwapsHomeForTheLevelListAtTheCoveredMoment) {
  ui().ShowListLevel();
  // Stops one frame before full cover; the swap belongs to the next tick, when the cover hides it.
  Step(0.5f - kFrame);
  EXPECT_TRUE(Shown("Home"));
  Tick();
  EXPECT_FALSE(Shown("Home"));
  EXPECT_TRUE(Shown("LevelSelect/Container"));
}

TEST_F(Transitions, TheWhiteStripShowsHidesAndTakesItsHeightKeepingItsAnchors) {
  eng::ui::RectTransform& strip = *ui().whiteBottomImage;
  // Copies taken before the resize, since strip refers to the live transform.
  const eng::Vector2 anchorMin = strip.anchorMin, anchorMax = strip.anchorMax;
  ui().ShowWhiteImage();
  EXPECT_TRUE(strip.gameObject().activeSelf());
  ui().ChangeWhiteImageSizeForIphoneX(68);
  EXPECT_EQ(strip.rect().size.y, 68);
  EXPECT_EQ(strip.anchorMin, anchorMin);
  EXPECT_EQ(strip.anchorMax, anchorMax);
  ui().HideWhiteImage();
  EXPECT_FALSE(strip.gameObject().activeSelf());
}

}  // namespace
}  // namespace ui_game_test
