/*
 * Checks what a link target does to the character and the level when it is reached and when it is
 * left. Most tests set fields on the level's ring and then call LinkObj directly through Arrive,
 * which skips aim and flight; the others play real shots. Delayed effects are usually pinned to a
 * frame by stepping to one frame short and ticking once more.
 */
#include "game/core/link/link.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/physics/collider_2d.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game_core/play_fixture.h"

namespace {

using core_test::kFrame;
using core_test::PlayFixture;
using eng::Vector2;
using eng::Vector3;
using game::ChangeDirection;
using game::Link;
using game::State;

constexpr Vector3 kArrival{2.7f, 0.5f, 0};  // where a swing to the ring ends
// The ring stands at (3, 0.5) and its pose figure 0.5 below it, which gives (3, 0).
constexpr Vector3 kPose{3, 0, 0};           // the ring's pose figure

void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class LinkTest : public PlayFixture {
 protected:
  void SetUp() override {
    MakeGameScene();
    Tick();
    StartLevel(5);
  }
  Link& Ring() const { return InLevel<Link>("Ring"); }
  Link& HighRing() const { return InLevel<Link>("HighRing"); }
  // Calls the target itself without a flight, so the character has not moved beforehand. The
  // default point is used for the high ring too, where the tests check only the collider and
  // mirroring.
  void Arrive(Link& link, Vector3 at = kArrival) { link.LinkObj(level(), at); }
  std::string Track0() {
    return level().ncSkeleton->AnimationState().GetCurrent(0)->Animation().Name();
  }
  float HeroScaleX() const { return Hero().transform().localScale().x; }
};

TEST_F(LinkTest, APlainTargetShowsAndHidesItsObjectsThreeTenthsOfASecondAfterArrival) {
  Link& ring = Ring();
  ring.objShows = {&InLevel("Props/Cup"), nullptr};
  ring.talkObjsShow = {&InLevel("Props/Tear")};
  ring.objOffs = {&InLevel("Props/Door")};
  ShootAndArrive({3, 0.5f});
  EXPECT_FALSE(level().blockLevel);

  // 0.3 s is 19.2 frames, so the change is due on the 20th: 19 are played here and one by the
  // Tick.
  Step(0.3f - kFrame);
  EXPECT_FALSE(InLevel("Props/Cup").activeSelf());
  EXPECT_TRUE(InLevel("Props/Door").activeSelf());
  Tick();
  EXPECT_TRUE(InLevel("Props/Cup").activeSelf());
  EXPECT_TRUE(InLevel("Props/Tear").activeSelf());
  EXPECT_FALSE(InLevel("Props/Door").activeSelf());
  Step(2);
  EXPECT_EQ(gc->currentState, State::Play) << "a plain target ends nothing";
}

struct OutcomeCase {
  bool isWin;
  bool isLose;
  bool wins;
};

class LinkOutcome : public LinkTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(LinkOutcome, AWinningOrLosingTargetBlocksAtArrivalAndEndsTheLevelAfterItsDelay) {
  const OutcomeCase& c = GetParam();
  Link& ring = Ring();
  ring.isWin = c.isWin;
  ring.isLose = c.isLose;
  ring.delayLose = 0.5f;
  Arrive(ring);
  EXPECT_TRUE(level().blockLevel);
  EXPECT_EQ(Playing(sound->endSwing), 0) << "only a plain target sounds the arrival";

  Step((c.wins ? ring.delayWin : ring.delayLose) - kFrame);
  EXPECT_EQ(gc->currentState, State::Play);
  Tick();
  EXPECT_EQ(gc->currentState, State::Menu);
  EXPECT_EQ(level().isWin, c.wins);
  EXPECT_EQ(level().isLose, !c.wins);
}

// The middle row sets both flags and expects a win, so isWin takes precedence over isLose.
INSTANTIATE_TEST_SUITE_P(Table, LinkOutcome,
                         ::testing::Values(OutcomeCase{true, false, true},
                                           OutcomeCase{true, true, true},
                                           OutcomeCase{false, true, false}));

TEST_F(LinkTest, ADelayShowOfATenthShowsOnTheNextFrameAndStaysZeroForLaterArrivals) {
  Link& ring = Ring();
  ring.delayShow = 0.1f;
  ring.objShows = {&InLevel("Props/Cup")};
  Arrive(ring);
  // The arrival rewrites the target's own field, so later arrivals start from 0 and not from 0.1.
  EXPECT_EQ(ring.delayShow, 0);
  EXPECT_FALSE(InLevel("Props/Cup").activeSelf());
  Tick();
  EXPECT_TRUE(InLevel("Props/Cup").activeSelf());
  Arrive(ring);
  EXPECT_EQ(ring.delayShow, 0);
}

struct PlaceCase {
  bool fitOffsetPos;
  ChangeDirection direction;
  Vector3 expected;
};

class LinkPlace : public LinkTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(LinkPlace, TheCharacterIsPlacedByThePoseOrKeepsOneCoordinateOfTheArrival) {
  Link& ring = Ring();
  ring.fitOffsetPos = GetParam().fitOffsetPos;
  ring.changeDirection = GetParam().direction;
  Arrive(ring);
  ExpectNear(Hero().transform().position(), GetParam().expected);
}

// The first row has direction X too, yet takes the pose as it is, so X counts only with
// fitOffsetPos.
INSTANTIATE_TEST_SUITE_P(
    Table, LinkPlace,
    ::testing::Values(PlaceCase{false, ChangeDirection::X, kPose},
                      PlaceCase{true, ChangeDirection::X, {2.7f, 0, 0}},    // arrival x, pose y
                      PlaceCase{true, ChangeDirection::Y, {3, 0.5f, 0}}));  // pose x, arrival y

TEST_F(LinkTest, ArrivingTwiceAtAMirroringTargetMirrorsOnlyTheFirstTime) {
  Link& ring = Ring();
  ring.flipCharactorFlyToTarget = true;
  Arrive(ring);
  EXPECT_FLOAT_EQ(HeroScaleX(), -1);
  // The mirroring is remembered by the target and not by the character, so the other ring can
  // still turn it back: 1, -1, -1, 1.
  Arrive(ring);
  EXPECT_FLOAT_EQ(HeroScaleX(), -1);
  HighRing().flipCharactorFlyToTarget = true;
  Arrive(HighRing());
  EXPECT_FLOAT_EQ(HeroScaleX(), 1);
}

struct ScaleCase {
  bool childWhenLink;
  Vector3 expected;
};

class LinkCopyScale : public LinkTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(LinkCopyScale, TheCharacterTakesThePoseScaleTimesTheTargetsUnlessItRidesAlong) {
  Link& ring = Ring();
  ring.copyScale = true;
  ring.charactorChildWhenLink = GetParam().childWhenLink;
  ring.transform().SetLocalScale({2, 2, 1});
  InLevel("Ring/Pose").transform().SetLocalScale({-1, 1, 1});
  Arrive(ring);
  EXPECT_EQ(Hero().transform().localScale(), GetParam().expected);
}

// Pose (-1, 1, 1) times target (2, 2, 1) gives (-2, 2, 1). A riding character is a child of the
// target and inherits the factor 2 from it, so its own scale must be the pose's alone.
INSTANTIATE_TEST_SUITE_P(Table, LinkCopyScale,
                         ::testing::Values(ScaleCase{false, {-2, 2, 1}},
                                           ScaleCase{true, {-1, 1, 1}}));

TEST_F(LinkTest, ARidingTargetCarriesTheCharacterUntilItFliesOff) {
  Link& ring = Ring();
  ring.charactorChildWhenLink = true;
  // Taken before the shot, because the arrival changes the parent.
  eng::Transform& home = *Hero().transform().parent();
  ShootAndArrive({3, 0.5f});
  EXPECT_EQ(Hero().transform().parent(), &ring.transform());
  ExpectNear(Hero().transform().position(), kPose);

  ring.transform().SetPosition({3, 1.5f, 0});
  ExpectNear(Hero().transform().position(), {3, 1, 0});

  Shoot({0.5f, 3.5f});
  ASSERT_TRUE(StepUntil([this] { return level().isFly; }));
  // The frame that sets isFly still leaves the character on the ring; the next one moves it home.
  EXPECT_EQ(Hero().transform().parent(), &ring.transform());
  Tick();
  EXPECT_EQ(Hero().transform().parent(), &home)
      << "a flight gives the character back to its first parent";
}

TEST_F(LinkTest, ATargetThatDisablesItselfSwitchesItsColliderOff) {
  Link& ring = Ring();
  ring.disableWhenLink = true;
  Arrive(ring);
  EXPECT_FALSE(ring.GetComponent<eng::Collider2D>()->enabled());
  Arrive(HighRing());
  EXPECT_TRUE(HighRing().GetComponent<eng::Collider2D>()->enabled());
}

TEST_F(LinkTest, AFollowUpPoseReplacesTheFirstAnimationAfterItsOwnLength) {
  Link& ring = Ring();
  ring.charactor2 = &InLevel<game::Charactor>("HighRing/Pose");
  // The current animation lasts 0.75 s and this one 0.5 s, so a change after 0.5 s shows that the
  // wait is this one's length.
  InLevel<eng::SkeletonAnimation>("HighRing/Pose").animationName = "wave";  // 0.5 s long
  Arrive(ring);
  EXPECT_EQ(Track0(), "hang");
  Step(0.5f - kFrame);
  EXPECT_EQ(Track0(), "hang");
  Tick();
  EXPECT_EQ(Track0(), "wave");
  EXPECT_FALSE(level().ncSkeleton->AnimationState().GetCurrent(0)->Loop());
}

TEST_F(LinkTest, AMissFromATargetRunsItsLosePresentationAfterItsDelay) {
  Link& ring = Ring();
  ring.offLoses = {&InLevel("Cover"), nullptr};
  ring.showLoses = {&InLevel("Ring/Glow")};
  ShootAndArrive({3, 0.5f});
  Shoot({3, -3});
  ASSERT_TRUE(StepUntil([this] { return !level().isFire; }));
  // Two waits add up from the landing: the level's half second after a miss, then the target's
  // delayLose.
  Step(0.5f + ring.delayLose - kFrame);
  EXPECT_FALSE(InLevel("Ring/Glow").activeSelf());
  EXPECT_TRUE(InLevel("Cover").activeSelf());
  Tick();
  EXPECT_TRUE(InLevel("Ring/Glow").activeSelf());
  EXPECT_FALSE(InLevel("Cover").activeSelf());
}

TEST_F(LinkTest, ShowsAndHidesOutliveTheLevelAndSkipWhatWentWithIt) {
  // Outside the level, so it is still there when the delayed change comes due; the cup and door
  // are gone by then.
  eng::GameObject& banner = scene.CreateGameObject("Banner");
  banner.SetActive(false);
  Link& ring = Ring();
  ring.objShows = {&InLevel("Props/Cup"), &banner};
  ring.objOffs = {&InLevel("Props/Door")};
  Arrive(ring);
  // References into the level, such as ring, must not be used beyond this point.
  StartLevel(6);  // replaces level 5 and everything in it
  Step(0.3f);
  EXPECT_TRUE(banner.activeSelf());
}

TEST_F(LinkTest, TheNextCaughtShotMirrorsAndSwapsTheObjectsOfTheTargetLeft) {
  Link& ring = Ring();
  ring.flipCharactorWhenFly = true;
  ring.showOnFlys = {&InLevel("Ring/Glow")};
  ring.hideOnFlys = {&InLevel("Cover")};
  ring.talkObjsShow = {&InLevel("Props/Cup"), &InLevel("Props/Tear")};
  ShootAndArrive({3, 0.5f});
  Step(0.5f);
  EXPECT_TRUE(InLevel("Props/Cup").activeSelf());

  Press({0.5f, 3.5f});
  Drag({0.5f, 3.5f});
  // Read after the held frame, which may turn the character towards the pointer, so that only the
  // mirroring of the shot is measured.
  const float facing = HeroScaleX();
  Release({0.5f, 3.5f});
  ASSERT_TRUE(StepUntil([this] { return !level().isFire; }));
  EXPECT_FLOAT_EQ(HeroScaleX(), -facing);
  EXPECT_TRUE(InLevel("Ring/Glow").activeSelf());
  EXPECT_FALSE(InLevel("Cover").activeSelf());

  // The other swaps are checked when the hand arrives, the bubbles one frame into the swing.
  ASSERT_TRUE(StepUntil([this] { return level().isFly; }));
  Tick();
  EXPECT_FALSE(InLevel("Props/Cup").activeSelf())
      << "speech bubbles go when the character swings away";
  EXPECT_FALSE(InLevel("Props/Tear").activeSelf());
}

}  // namespace
