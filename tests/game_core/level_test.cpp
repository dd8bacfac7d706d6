/*
 * Plays a small level through simulated pointer input and checks the path from press to aim, shot,
 * swing and landing, then the win and lose endings. A held frame computes the aim, a release fires
 * the hand, and the hand's arrival either starts the swing or leads to a loss. The tests follow
 * this through isMousePressed, isFire and isFly, and compare positions with the template's
 * geometry. Delays are counted in frames of 1/64 s, often by stepping to the frame before the
 * change and then playing one more.
 */
#include "game/core/level/level.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/layers.h"
#include "engine/physics/collider_2d.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/input/input_util.h"
#include "game_core/play_fixture.h"

namespace {

using core_test::PlayFixture;
using eng::Vector2;
using eng::Vector3;
using game::Level;
using game::State;

constexpr Vector2 kHand{0.5f, 0.5f};
// The ring's centre is at x = 3 with radius 0.3, so a horizontal ray from the hand first touches
// it at 3 - 0.3 = 2.7.
constexpr Vector2 kRingHit{2.7f, 0.5f};  // where an aim from the hand meets the ring

void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class LevelTest : public PlayFixture {
 protected:
  // No level is started here, because some tests need to act inside the first tenth of a second,
  // which StartLevel plays past.
  void SetUp() override {
    MakeGameScene();
    Tick();
  }
  const eng::TrackEntry* Track0() { return level().ncSkeleton->AnimationState().GetCurrent(0); }
  // A box collider on `layer` inside the level, so it goes with it.
  eng::BoxCollider2D& Block(const std::string& name, Vector2 at, const char* layer) {
    eng::GameObject& go = scene.CreateGameObject(name, &level().transform());
    go.SetLayer(eng::LayerMask::NameToLayer(layer));
    go.transform().SetPosition(at);
    eng::BoxCollider2D& box = go.AddComponent<eng::BoxCollider2D>();
    // Half the size is 0.1, so a box at x = 1.5 presents its left face at 1.4 to an aim from the
    // hand.
    box.size = {0.2f, 0.2f};
    return box;
  }
};

TEST_F(LevelTest, PressesInTheFirstTenthOfASecondAreIgnored) {
  WriteLevel(5);
  // Loaded without StartLevel, so the press falls in the level's first frame.
  gc->LoadLevel(5, false);
  Press({3, 0.5f});
  EXPECT_TRUE(level().blockLevel);
  EXPECT_FALSE(level().isMousePressed);
  Release({3, 0.5f});
  Step(0.125f);
  EXPECT_FALSE(level().blockLevel);
  Press({3, 0.5f});
  EXPECT_TRUE(level().isMousePressed);
}

TEST_F(LevelTest, APressOnTheUserInterfaceStartsNoAim) {
  StartLevel(5);
  // A bar across the top of the screen: canvas units are pixels at the 1080 × 1920 reference.
  eng::GameObject& canvas = scene.CreateGameObject("HUD");
  canvas.AddComponent<eng::ui::Canvas>();
  canvas.AddComponent<eng::ui::CanvasScaler>();
  eng::GameObject& bar = scene.CreateGameObject("Bar", &canvas.transform());
  auto& rect = bar.AddComponent<eng::ui::RectTransform>();
  // The bar's centre is 800 units above the screen centre and its height is 200, so it covers
  // world y from 7 to 9 and the press at y = 8 falls on it.
  rect.anchoredPosition = {0, 800};
  rect.sizeDelta = {1080, 200};
  bar.AddComponent<eng::ui::Image>();

  Press({0, 8});  // under the bar
  EXPECT_TRUE(game::InputUtil::CheckTouchUI());
  EXPECT_FALSE(level().isMousePressed);
  Release({0, 8});
  Press({3, 0.5f});
  EXPECT_FALSE(game::InputUtil::CheckTouchUI());
  EXPECT_TRUE(level().isMousePressed);
}

TEST_F(LevelTest, NothingIsReadWhileTheGameIsInTheMenus) {
  StartLevel(5);
  gc->currentState = State::Menu;
  Press({3, 0.5f});
  EXPECT_FALSE(level().isMousePressed);
}

TEST_F(LevelTest, AnAimEndingOnALinkTargetShowsTheLinkMarkerAndLineAndHighlightsTheTarget) {
  StartLevel(5);
  Press({3, 0.5f});
  Drag({3, 0.5f});
  EXPECT_TRUE(level().link);
  EXPECT_EQ(level().currentLink.Get(), &InLevel<game::Link>("Ring"));
  ExpectNear(level().targetPosFire, kRingHit);
  EXPECT_TRUE(InLevel("AimLink").activeSelf());
  EXPECT_FALSE(InLevel("AimDefault").activeSelf());
  ExpectNear(InLevel("AimLink").transform().position(), kRingHit);
  EXPECT_TRUE(LineShown(gc->aimLine));
  ExpectNear(gc->aimLine->GetPosition(0), kHand);
  ExpectNear(gc->aimLine->GetPosition(1), kRingHit);
  EXPECT_EQ(gc->aimLine->material, gc->aimLinkMaterial);
  // One name means one event: the press frame sends none and the held frame sends one.
  EXPECT_EQ(probe->highlighted, (std::vector<std::string>{"Ring"}));

  InLevel<game::Link>("Ring").highlightObject = &InLevel("Ring/Glow").transform();
  Drag({3, 0.5f});
  EXPECT_EQ(probe->highlighted.back(), "Glow") << "the target's highlightObject stands in for it";
}

TEST_F(LevelTest, TheNearestHitOnTheHitLayersDecidesTheAim) {
  StartLevel(5);
  // Nearer than the shield and the ring, so the aim would stop at 0.9 if layers were ignored.
  Block("Ghost", {1, 0.5f}, "Default");  // not on a hit layer
  eng::BoxCollider2D& shield = Block("Shield", {1.5f, 0.5f}, "LinkBorder");
  Press({3, 0.5f});
  Drag({3, 0.5f});
  EXPECT_FALSE(level().link);
  ExpectNear(level().targetPosFire, {1.4f, 0.5f, 0});
  EXPECT_TRUE(InLevel("AimDefault").activeSelf());
  EXPECT_FALSE(InLevel("AimLink").activeSelf());
  EXPECT_EQ(gc->aimLine->material, gc->aimDefaultMaterial);
  EXPECT_EQ(probe->events, (std::vector<std::string>{"On_Normalize"}));

  // With the shield gone, the same pointer reaches the ring behind it, so the target is looked up
  // anew on the next held frame.
  shield.gameObject().SetActive(false);
  Drag({3, 0.5f});
  EXPECT_TRUE(level().link);
  ExpectNear(level().targetPosFire, kRingHit);
}

TEST_F(LevelTest, AnAimWithNothingInReachEndsAtFullReachAndSendsNoEvent) {
  StartLevel(5);
  Press({0.5f, -1});
  Drag({0.5f, -1});
  EXPECT_FALSE(level().link);
  // The hand is at y = 0.5 and the aim is 5 units long, so it ends at 0.5 - 5 = -4.5, well past
  // the pointer at -1.
  ExpectNear(level().targetPosFire, {0.5f, -4.5f, 0});
  EXPECT_FLOAT_EQ(level().angle, -90);
  EXPECT_TRUE(InLevel("AimDefault").activeSelf());
  EXPECT_TRUE(probe->events.empty());
}

TEST_F(LevelTest, AimingExactlyAtTheHandShrinksTheAimToTheHandPoint) {
  StartLevel(5);
  Press(kHand);
  Drag(kHand);
  // Hand and pointer coincide, so there is no direction to extend; the expected aim has no length
  // and angle 0.
  ExpectNear(level().targetPosFire, kHand);
  EXPECT_FLOAT_EQ(level().angle, 0);
  EXPECT_FALSE(level().link);
}

TEST_F(LevelTest, ATapWithoutAHeldFrameFiresTowardsTheTapNotAtAnEarlierAim) {
  StartLevel(5);
  // If the release reused the last held aim, the hand would fly towards this point.
  level().targetPosFire = {-9, -9, 0};  // a stale aim
  Press({3, 0.5f});
  Release({3, 0.5f});
  EXPECT_TRUE(level().isFire);
  EXPECT_TRUE(level().link);
  ExpectNear(level().targetPosFly, kRingHit);
}

struct MissCase {
  const char* name;
  Vector2 aimAt;
  Vector3 landsAt;
};

// Joins the game fixture to the table, so each miss is played through a real shot.
class LevelMiss : public LevelTest, public ::testing::WithParamInterface<MissCase> {};

TEST_P(LevelMiss, TheLevelIsLostOneFrameAfterHalfASecondFromTheLanding) {
  StartLevel(5);
  Shoot(GetParam().aimAt);
  EXPECT_TRUE(level().isFire);
  EXPECT_EQ(Playing(sound->shoot), 1);
  EXPECT_TRUE(InLevel("Hand").activeSelf());
  ASSERT_TRUE(StepUntil([this] { return !level().isFire; }));
  ExpectNear(InLevel("Hand").transform().position(), GetParam().landsAt);
  EXPECT_FALSE(InLevel("Hand").activeSelf()) << "the hand goes at once";
  EXPECT_FALSE(LineShown(gc->aimFire));

  // 32 frames bring the wait to exactly 0.5 s, which is not yet enough; the loss comes on the
  // 33rd.
  Step(0.5f);
  EXPECT_FALSE(level().isLose);
  EXPECT_EQ(gc->currentState, State::Play);
  Tick();  // 0.51 s
  EXPECT_TRUE(level().isLose);
  EXPECT_EQ(gc->currentState, State::Menu);
}

// The wall's right face is at x = -2.5, 3 units from the hand, so it stops the first shot. The
// second meets nothing and lands at the full reach of 5 units. In both the hand goes beyond the
// point aimed at.
INSTANTIATE_TEST_SUITE_P(Table, LevelMiss,
                         ::testing::Values(MissCase{"Border", {-2, 0.5f}, {-2.5f, 0.5f, 0}},
                                           MissCase{
                                               "NothingInReach", {0.5f, -2}, {0.5f, -4.5f, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelTest, ACaughtTargetSwingsTheCharacterThereAfterAFifthOfASecond) {
  StartLevel(5);
  Shoot({3, 0.5f});
  // Placed at the hand point, it covers its first 15 units/s step in the release frame itself.
  ExpectNear(InLevel("Hand").transform().position(),
             {kHand.x + 15 * core_test::kFrame, kHand.y, 0});
  ASSERT_TRUE(StepUntil([this] { return !level().isFire; }));
  ASSERT_NE(Track0(), nullptr);
  EXPECT_EQ(Track0()->Animation().Name(), "z-fly-left-right");
  EXPECT_TRUE(Track0()->Loop());
  EXPECT_TRUE(LineShown(gc->aimFire));

  // 0.2 s is 12.8 frames, so the swing starts on the 13th: this plays 12 and the Tick below plays
  // the last.
  Step(0.2f - core_test::kFrame);
  EXPECT_FALSE(level().isFly);
  Tick();
  EXPECT_TRUE(level().isFly);
  EXPECT_EQ(probe->Count("On_PauseMove"), 1);
  EXPECT_EQ(Playing(sound->swing), 1);

  ASSERT_TRUE(StepUntil([this] { return !level().isFly; }));
  EXPECT_EQ(probe->Count("On_ResumeMove"), 1);
  EXPECT_EQ(probe->events.back(), "On_Normalize");
  EXPECT_EQ(Hero().currentLink.Get(), &InLevel<game::Link>("Ring"));
  ExpectNear(Hero().transform().position(), {3, 0, 0});  // the pose figure's place
  EXPECT_EQ(Track0()->Animation().Name(), "hang");
  EXPECT_FALSE(Track0()->Loop());
  EXPECT_EQ(Playing(sound->endSwing), 2) << "once by the target, once by the level";
  EXPECT_FALSE(InLevel("Hand").activeSelf());
  EXPECT_FALSE(LineShown(gc->aimFire));
}

TEST_F(LevelTest, AnUpwardShotSwingsWithTheUpAnimation) {
  StartLevel(5);
  Shoot({0.5f, 3.5f});
  ASSERT_TRUE(StepUntil([this] { return !level().isFire; }));
  EXPECT_EQ(Track0()->Animation().Name(), "z-fly-up");
}

TEST_F(LevelTest, AnObjectOnTheLinkLayerWithoutALinkIsReachedWithoutLinkBehaviour) {
  StartLevel(5);
  // The layer alone makes the peg a catch, but with no Link component there is no pose to move to,
  // so the character stays at the point hit, 1.5 - 0.1 = 1.4.
  Block("Peg", {1.5f, 0.5f}, "Link");
  ShootAndArrive({3, 0.5f});
  EXPECT_FALSE(level().currentLink);
  EXPECT_FALSE(Hero().currentLink);
  ExpectNear(Hero().transform().position(), {1.4f, 0.5f, 0});
  EXPECT_FALSE(level().IsFinished());
}

TEST_F(LevelTest, StopFlyingEndsTheFlightWhereItIs) {
  StartLevel(5);
  Shoot({3, 0.5f});
  ASSERT_TRUE(StepUntil([this] { return level().isFly; }));
  Tick();
  level().StopFlying();
  const Vector3 stoppedAt = Hero().transform().position();
  Step(0.5f);
  EXPECT_EQ(Hero().transform().position(), stoppedAt);
  EXPECT_FALSE(InLevel("Hand").activeSelf());
  EXPECT_FALSE(LineShown(gc->aimFire));
}

struct SwingCase {
  float angle;
  const char* animation;
};

// Needs no game scene, since the animation is chosen from the angle alone; a bare scene only hosts
// the component.
class LevelSwing : public ::testing::TestWithParam<SwingCase> {
 protected:
  eng::Scene scene;
};

TEST_P(LevelSwing, TheSwingAnimationFollowsTheAimAngle) {
  const Level& level = scene.CreateGameObject("Level").AddComponent<Level>();
  EXPECT_EQ(level.SwingAnimation(GetParam().angle), GetParam().animation) << GetParam().angle;
}

// Cases sit on the limits: -20 and -160 still give the down swing and -19 does not; 30 is still
// sideways and 31 is up. The sideways range wraps round 180, so 160, 180 and -170 agree.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelSwing,
    ::testing::Values(SwingCase{-90, "z-fly-down"}, SwingCase{-25, "z-fly-down"},
                      SwingCase{-20, "z-fly-down"}, SwingCase{-160, "z-fly-down"},
                      SwingCase{-155, "z-fly-down"}, SwingCase{-19, "z-fly-left-right"},
                      SwingCase{0, "z-fly-left-right"}, SwingCase{30, "z-fly-left-right"},
                      SwingCase{160, "z-fly-left-right"}, SwingCase{-170, "z-fly-left-right"},
                      SwingCase{180, "z-fly-left-right"}, SwingCase{31, "z-fly-up"},
                      SwingCase{90, "z-fly-up"}, SwingCase{149, "z-fly-up"}));

TEST_F(LevelTest, TheCharacterFacesTheHalfPlaneOfThePointerSeenFromItsOrigin) {
  StartLevel(5);
  eng::Transform& hero = Hero().transform();
  // A scale other than 1 shows that turning changes only the sign of x and keeps the size.
  hero.SetLocalScale({1.5f, 1.5f, 1});
  struct Case {
    Vector2 pointer;
    float scaleX;
  };
  const Case cases[] = {
      {{2, 0}, 1.5f},      {{-2, 0.5f}, -1.5f}, {{0, 3}, 1.5f},  // straight up: right
      {{-0.1f, 3}, -1.5f}, {{0, -3}, 1.5f},     {{3, -3}, 1.5f}};
  Press(cases[0].pointer);
  for (const Case& c : cases) {
    Drag(c.pointer);
    EXPECT_FLOAT_EQ(hero.localScale().x, c.scaleX) << c.pointer.x << ", " << c.pointer.y;
  }

  game::Link& ring = InLevel<game::Link>("Ring");
  Hero().currentLink = &ring;
  ring.flipCharactor = false;
  Drag({-2, 0});
  EXPECT_FLOAT_EQ(hero.localScale().x, 1.5f) << "hanging on a target that keeps the facing";
  ring.flipCharactor = true;
  Drag({-2, 0});
  EXPECT_FLOAT_EQ(hero.localScale().x, -1.5f);
}

TEST_F(LevelTest, TheSpeechBubblePopsUpAfterTheBlockMirroredWhenAuthoredSo) {
  for (bool revertX : {false, true}) {
    WriteLevel(5);
    gc->LoadLevel(5, false);
    level().revertX = revertX;
    Step(0.7f);
    // The bubble starts at scale zero in the template; z is expected to stay 0 while x and y grow
    // to size 1.
    ExpectNear(InLevel("Hero/Talk").transform().localScale(), {revertX ? -1.0f : 1.0f, 1, 0});
  }
}

TEST_F(LevelTest, APressHidesTheSpeechBubbleOnlyAfterTwoSecondsOfPlay) {
  for (float pressAt : {1.5f, 2.1f}) {
    WriteLevel(5);
    gc->LoadLevel(5, false);
    Step(pressAt);
    Press({3, 0.5f});
    EXPECT_EQ(InLevel("Hero/Talk").activeSelf(), pressAt < 2) << pressAt;
    Release({3, 0.5f});
  }
}

TEST_F(LevelTest, APressHidesTheTutorialPicture) {
  StartLevel(5);
  InLevel("Tutorial").SetActive(true);
  Press({3, 0.5f});
  EXPECT_FALSE(InLevel("Tutorial").activeSelf());
}

// Counts calls across tests in this process, so a test that uses it sets it to 0 first.
int g_winCallbacks = 0;
void CountWinCallback() {
  ++g_winCallbacks;
}

TEST_F(LevelTest, WinShowsTheWinPoseAndCallsBackOnceASecondLaterAndLoseAfterItChangesNothing) {
  g_winCallbacks = 0;
  Level& lv = StartLevel(5);
  lv.Win(game::Callback<>::Bind(&CountWinCallback));
  // The second call must be ignored: were it to book a callback too, the count below would reach
  // 2.
  lv.Win(game::Callback<>::Bind(&CountWinCallback));
  EXPECT_TRUE(lv.isWin);
  EXPECT_FALSE(InLevel("Props/Door").activeSelf());
  EXPECT_TRUE(InLevel("Props/Cup").activeSelf());
  EXPECT_FALSE(InLevel("Hero/Talk").activeSelf());
  lv.Lose();
  EXPECT_FALSE(lv.isLose);
  EXPECT_FALSE(InLevel("Props/Tear").activeSelf());
  // 63 frames pass without the callback; the 64th completes the second.
  Step(1 - core_test::kFrame);
  EXPECT_EQ(g_winCallbacks, 0);
  Tick();
  EXPECT_EQ(g_winCallbacks, 1);
  Step(2);
  EXPECT_EQ(g_winCallbacks, 1);
}

TEST_F(LevelTest, LoseShowsTheLosePoseAndAWinAfterItNeverCallsBack) {
  g_winCallbacks = 0;
  Level& lv = StartLevel(5);
  lv.Lose();
  EXPECT_TRUE(lv.isLose);
  EXPECT_TRUE(InLevel("Props/Tear").activeSelf());
  EXPECT_FALSE(InLevel("Props/Door").activeSelf());
  // The first ending stands: this Win changes no pose and its callback stays uncalled for the 2 s
  // played below.
  lv.Win(game::Callback<>::Bind(&CountWinCallback));
  EXPECT_FALSE(lv.isWin);
  EXPECT_FALSE(InLevel("Props/Cup").activeSelf());
  Step(2);
  EXPECT_EQ(g_winCallbacks, 0);
}

}  // namespace
