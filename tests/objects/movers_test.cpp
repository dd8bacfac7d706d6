/*
 * Steps a small scene frame by frame and checks where the moving objects stand, which way they
 * face and what they log. The numbers rest on 64 frames a second: half a second is 32 frames, and
 * at speed 2 a mover covers 1/32 unit a frame. Tests spawn a mover, tick once so that it starts,
 * then tick up to and across each boundary, so a sum such as 16 + 64 + 31 reads as delay, leg and
 * part of a wait. Events go through the global dispatcher, while the end of a level is set through
 * the fixture's controller or level.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/foundation/event_dispacher.h"
#include "game/foundation/event_name.h"
#include "game/objects/gameplay/movers/follow_obj.h"
#include "game/objects/gameplay/movers/move_obj.h"
#include "game/objects/gameplay/movers/move_obj_v2.h"
#include "game/objects/gameplay/movers/move_trap.h"
#include "objects/objects_fixture.h"

namespace objects_test {
namespace {

using game::MoveObjV2;

// Goes to whatever has subscribed to the event, not to one chosen mover, so a test with two movers
// tells them apart by their flags.
void Send(std::string_view event) {
  game::EventDispacher<>::Dispatch(event);
}

// Frames are counted from the mover's Start (frame 0). With the defaults below the start delay
// ends at frame 16, each 2-unit leg takes 64 frames and each end-point wait 32.
class MoveObjV2Test : public ObjectsTest {
 protected:
  // Starts at local x 1 with pos1 = 0 and pos2 = 2 as offsets: it runs between x 1 and x 3.
  MoveObjV2& Unstarted(const std::function<void(MoveObjV2&)>& configure = {}) {
    return Spawn<MoveObjV2>("Mover", {1, 0, 0}, [&](MoveObjV2& m) {
      m.pos2 = {2, 0, 0};
      m.moveSpeed = 2;
      m.delayBetweenMoves = 0.5f;
      // Runs last, so a test can override the defaults above.
      if (configure) configure(m);
    });
  }
  // Started: this is frame 0.
  MoveObjV2& Mover(const std::function<void(MoveObjV2&)>& configure = {}) {
    MoveObjV2& m = Unstarted(configure);
    // The first tick runs Start, which turns pos1 and pos2 into points. Settings that Start reads
    // therefore belong in `configure`.
    Tick();
    return m;
  }
  static float X(const MoveObjV2& m) { return m.transform().localPosition().x; }
  static float ScaleX(const MoveObjV2& m) { return m.transform().localScale().x; }
  // The frames among the next `frames` at which the two movers stand apart.
  std::vector<int> Apart(const MoveObjV2& a, const MoveObjV2& b, int frames) {
    // Both movers are compared after every tick, so a difference that later evens out is still
    // reported. Index 0 is the first tick of this call, not the movers' frame 0.
    std::vector<int> apart;
    for (int i = 0; i < frames; ++i) {
      Tick();
      if (a.transform().localPosition() != b.transform().localPosition()) apart.push_back(i);
    }
    return apart;
  }
};

TEST_F(MoveObjV2Test, StartTurnsOffsetsIntoLocalPointsAndWaitsAtPos1ForTheStartDelay) {
  MoveObjV2& m = Mover([](MoveObjV2& m) { m.pos1 = {0, 1, 0}; });
  // The object's own start (1, 0, 0) is added to both offsets: (0, 1, 0) becomes (1, 1, 0) and (2,
  // 0, 0) becomes (3, 0, 0).
  EXPECT_EQ(m.pos1, eng::Vector3(1, 1, 0));
  EXPECT_EQ(m.pos2, eng::Vector3(3, 0, 0));
  EXPECT_EQ(m.transform().localPosition(), m.pos1);
  Tick(15);
  EXPECT_EQ(m.transform().localPosition(), m.pos1);
  EXPECT_FALSE(m.movementSequence.IsRunning());
  Tick();
  EXPECT_TRUE(m.movementSequence.IsRunning());
}

TEST_F(MoveObjV2Test, YoyoTravelsAtConstantSpeedAndWaitsAtEachEnd) {
  MoveObjV2& m = Mover();
  Tick(16);
  EXPECT_FLOAT_EQ(X(m), 1) << "the first frame of a leg shows its start";
  Tick(32);
  EXPECT_FLOAT_EQ(X(m), 2);
  EXPECT_FALSE(m.isMoveToPos1);
  Tick(32);
  EXPECT_FLOAT_EQ(X(m), 3);
  Tick(31);
  EXPECT_FLOAT_EQ(X(m), 3) << "still waiting at pos2";
  // One frame ends the 32-frame wait and 32 more cover half of the way back, from x 3 to x 2.
  Tick(1 + 32);
  EXPECT_FLOAT_EQ(X(m), 2);
  EXPECT_TRUE(m.isMoveToPos1);
  // The rest of the leg to pos1, the wait there, and half a leg out again. X is 2 as before, so
  // the direction flag tells the two passes apart.
  Tick(32 + 32 + 32);
  EXPECT_FLOAT_EQ(X(m), 2) << "out again after the wait at pos1";
  EXPECT_FALSE(m.isMoveToPos1);
}

TEST_F(MoveObjV2Test, RestartJumpsBackToPos1AfterTheWholeWaitAndNeverFlips) {
  MoveObjV2& m = Mover([](MoveObjV2& m) {
    m.animationType = MoveObjV2::AnimationType::Restart;
    m.flipWhenReturn = true;
  });
  // Frame 111 is the last of the wait at pos2. The next tick completes it and puts the mover back
  // at x 1 without a leg in between.
  Tick(16 + 64 + 31);
  EXPECT_FLOAT_EQ(X(m), 3);
  Tick();
  EXPECT_FLOAT_EQ(X(m), 1);
  Tick(32);
  EXPECT_FLOAT_EQ(X(m), 2);
  // flipWhenReturn is set and a whole end wait has passed, yet the scale is untouched.
  EXPECT_FLOAT_EQ(ScaleX(m), 1);
}

TEST_F(MoveObjV2Test, FlipWhenReturnMirrorsHalfwayThroughEachEndWait) {
  MoveObjV2& m = Mover([](MoveObjV2& m) { m.flipWhenReturn = true; });
  // The leg ends at frame 80 and the flip comes 16 frames into the 32-frame wait, at frame 96.
  // This stops one frame before it.
  Tick(16 + 64 + 15);
  EXPECT_FLOAT_EQ(ScaleX(m), 1);
  Tick();
  // The whole scale is compared because a flip also sets z to 0, and the flip back at pos1 does
  // not bring it back to 1.
  EXPECT_EQ(m.transform().localScale(), eng::Vector3(-1, 1, 0));
  // The second half of this wait, the leg to pos1 and the first half of the wait there.
  Tick(16 + 64 + 16);
  EXPECT_EQ(m.transform().localScale(), eng::Vector3(1, 1, 0)) << "and back at pos1";
}

TEST_F(MoveObjV2Test, FlipNegatesTheChosenAxes) {
  struct Case {
    MoveObjV2::FlipEnum flip;
    eng::Vector3 expected;
  };
  // Flipping one axis sets z to 0, while Both negates all three: (2, 3, 4) becomes (-2, -3, -4).
  // Flip is called directly, so no frame has to pass.
  for (const Case& c :
       {Case{MoveObjV2::FlipEnum::X, {-2, 3, 0}}, Case{MoveObjV2::FlipEnum::Y, {2, -3, 0}},
        Case{MoveObjV2::FlipEnum::Both, {-2, -3, -4}}}) {
    MoveObjV2& m = Spawn<MoveObjV2>("Flipper", {}, [&](MoveObjV2& m) { m.flip = c.flip; });
    m.transform().SetLocalScale({2, 3, 4});
    m.Flip();
    EXPECT_EQ(m.transform().localScale(), c.expected) << eng::EnumToString(c.flip);
  }
}

TEST_F(MoveObjV2Test, ZeroSpeedStaysAtTheStartOfItsFirstLegForEver) {
  MoveObjV2& m = Mover([](MoveObjV2& m) { m.moveSpeed = 0; });
  // Ten legs' worth of frames. A leg without speed does not complete, so the sequence goes on
  // running and no wait or flip is reached.
  Tick(16 + 64 * 10);
  EXPECT_FLOAT_EQ(X(m), 1);
  EXPECT_TRUE(m.movementSequence.IsRunning());
}

TEST_F(MoveObjV2Test, EqualPointsMakeACycleOfWaitsAndFlips) {
  MoveObjV2& m = Mover([](MoveObjV2& m) {
    // A zero offset puts pos2 on pos1. The legs then take no frames, and the cycle is one 32-frame
    // wait after another.
    m.pos2 = {};
    m.flipWhenReturn = true;
  });
  std::vector<float> scales;
  Tick(16);
  for (int i = 0; i < 4; ++i) {
    // Half a wait brings the flip, and the other half below ends the wait, so each pass of the
    // loop sees one end.
    Tick(16);
    scales.push_back(ScaleX(m));
    Tick(16);
  }
  EXPECT_EQ(scales, (std::vector<float>{-1, 1, -1, 1}));
  EXPECT_FLOAT_EQ(X(m), 1);
}

TEST_F(MoveObjV2Test, PauseMidLegHoldsAndResumeFinishesTheLegFromWhereItStands) {
  MoveObjV2& m = Mover([](MoveObjV2& m) { m.stopWhenPlayerFly = true; });
  // Halfway through the first leg, at x 2.
  Tick(16 + 32);
  Send(game::EventName::On_PauseMove);
  EXPECT_FALSE(m.movementSequence.IsRunning());
  Tick(100);
  EXPECT_FLOAT_EQ(X(m), 2);

  Send(game::EventName::On_ResumeMove);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "MoveObjV2: \"Mover\" resumes its movement"));
  EXPECT_TRUE(m.movementSequence.IsRunning());
  EXPECT_FLOAT_EQ(X(m), 2) << "no jump back to the leg's start";
  // One unit is left, which takes 32 frames at speed 2, so 16 frames cover half a unit. Stretching
  // the rest over a full 64-frame leg would give 2.25 here.
  Tick(16);
  EXPECT_FLOAT_EQ(X(m), 2.5f) << "at moveSpeed";
  Tick(16);
  EXPECT_FLOAT_EQ(X(m), 3);
  Tick(32 + 32);
  EXPECT_FLOAT_EQ(X(m), 2) << "then back towards pos1 after the end wait";
  Tick(32 + 32 + 32);
  EXPECT_FLOAT_EQ(X(m), 2) << "and on in the Yoyo cycle";
}

TEST_F(MoveObjV2Test, PausedRestartMoverGoesOnInTheYoyoCycle) {
  MoveObjV2& m = Mover([](MoveObjV2& m) {
    m.stopWhenPlayerFly = true;
    m.animationType = MoveObjV2::AnimationType::Restart;
  });
  Tick(16 + 32);
  Send(game::EventName::On_PauseMove);
  Send(game::EventName::On_ResumeMove);
  Tick(32 + 32 + 32);
  EXPECT_FLOAT_EQ(X(m), 2) << "returning to pos1 instead of jumping there";
  // Position alone would not settle it: a mover that jumped to x 1 after the wait would also be at
  // x 2 after these 32 frames. The flag shows that it is travelling back.
  EXPECT_TRUE(m.isMoveToPos1);
}

TEST_F(MoveObjV2Test, PauseAfterTheFlipAtAnEndFlipsAgainOnResumeAndFacesTheOtherWayFromThenOn) {
  MoveObjV2& m = Mover([](MoveObjV2& m) {
    m.stopWhenPlayerFly = true;
    m.flipWhenReturn = true;
  });
  Tick(16 + 64 + 20);  // in the second half of the wait at pos2, flipped once
  ASSERT_FLOAT_EQ(ScaleX(m), -1);
  Send(game::EventName::On_PauseMove);
  Tick(10);
  Send(game::EventName::On_ResumeMove);
  // Resuming starts the end wait anew. No way is left to travel, so the flip at half the wait
  // comes 16 frames later, although this end had already had its flip.
  Tick(16);
  EXPECT_FLOAT_EQ(ScaleX(m), 1) << "a second flip at the same end";
  Tick(16 + 32);
  EXPECT_FLOAT_EQ(X(m), 2);
  EXPECT_FLOAT_EQ(ScaleX(m), 1) << "heading for pos1 facing the way it came";
  // 32 frames finish the way to pos1, and 16 more reach the flip there.
  Tick(32 + 16);
  EXPECT_FLOAT_EQ(ScaleX(m), -1);
  Tick(16 + 32);
  EXPECT_FLOAT_EQ(X(m), 2);
  EXPECT_FLOAT_EQ(ScaleX(m), -1) << "heading for pos2 mirrored, unlike its first leg";
}

TEST_F(MoveObjV2Test, EventsBeforeTheStartDelayChangeNothing) {
  MoveObjV2& plain = Unstarted();
  MoveObjV2& told = Unstarted([](MoveObjV2& m) { m.stopWhenPlayerFly = true; });
  // One tick for Start and four more, so the pause comes at frame 4 and the resume at frame 8,
  // both inside the 16-frame start delay.
  Tick(1 + 4);
  Send(game::EventName::On_PauseMove);
  Tick(4);
  Send(game::EventName::On_ResumeMove);
  EXPECT_FALSE(told.movementSequence.IsRunning()) << "no catch-up before the first movement";
  // 300 frames cover the rest of the delay and more than one full cycle of 64 + 32 + 64 + 32 =
  // 192, so a second sequence running alongside would show up as a difference.
  EXPECT_EQ(Apart(told, plain, 300), std::vector<int>{})
      << "one cycle, on the plain mover's schedule";
}

struct SubscriptionCase {
  // Becomes part of the GoogleTest name, so it must be unique and made of letters and digits.
  const char* name;
  bool stopWhenPlayerFly;
  bool stopWhenGameFinish;
  std::string_view event;
  bool pauses;
};

// The plain fixture takes no parameter, so the parameter interface is mixed in here, and the tests
// above stay ordinary TEST_F cases.
class MoveObjV2Subscriptions : public MoveObjV2Test,
                               public ::testing::WithParamInterface<SubscriptionCase> {};

TEST_P(MoveObjV2Subscriptions, PausesOnlyOnTheEventsItsFlagsChoose) {
  const SubscriptionCase& c = GetParam();
  MoveObjV2& m = Mover([&](MoveObjV2& m) {
    m.stopWhenPlayerFly = c.stopWhenPlayerFly;
    m.stopWhenGameFinish = c.stopWhenGameFinish;
  });
  Tick(16 + 32);
  Send(c.event);
  Tick(16);
  // Exact equality is enough to tell the cases apart: a paused mover stays at the halfway point 2,
  // and one that kept moving is at 2.5 after 16 more frames.
  EXPECT_EQ(X(m) == 2, c.pauses) << "x is " << X(m);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, MoveObjV2Subscriptions,
    ::testing::Values(
        SubscriptionCase{"FlyPausesOnFlight", true, false, game::EventName::On_PauseMove, true},
        SubscriptionCase{"FlyIgnoresFinish", true, false, game::EventName::GameFinish, false},
        SubscriptionCase{"FinishPausesOnFinish", false, true, game::EventName::GameFinish, true},
        SubscriptionCase{"FinishIgnoresFlight", false, true, game::EventName::On_PauseMove, false},
        SubscriptionCase{"NoFlagIgnoresBoth", false, false, game::EventName::On_PauseMove, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoveObjV2Test, LevelEndStopsAGameFinishMoverForGood) {
  MoveObjV2& m = Mover([](MoveObjV2& m) { m.stopWhenGameFinish = true; });
  Tick(16 + 32);
  // The level is lost through the controller rather than by sending the event by hand, so this
  // also covers the path from the controller to the mover.
  gc->DoLose();
  Tick(64 * 5);
  EXPECT_FLOAT_EQ(X(m), 2);
  EXPECT_FALSE(m.movementSequence.IsRunning());
}

// MoveTrap: a blade child starts on marker A at x -1 and travels to marker B at x 1 at 2 units
// per second (64 frames a leg) after a half-second wait (32 frames), pausing as long at each end.
class MoveTrapTest : public ObjectsTest {
 protected:
  void SetUp() override {
    a = &Make("A", {-1, 0, 0});
    b = &Make("B", {1, 0, 0});
    light = &Hidden("Light");
  }
  game::MoveTrap& Trap(const std::function<void(game::MoveTrap&)>& configure = {}) {
    game::MoveTrap& trap = Spawn<game::MoveTrap>("Trap", {}, [&](game::MoveTrap& t) {
      // `blade` refers to the most recently built trap, so a test that calls Trap twice then
      // watches the second one. The blade is a child of the trap, which matters when trapMove is
      // cleared and the first child is looked for.
      blade = &scene.CreateGameObject("Blade", &t.transform()).transform();
      blade->SetPosition({-1, 0, 0});
      t.pos1 = &a->transform();
      t.pos2 = &b->transform();
      t.speed = 2;
      t.timeDelay = 0.5f;
      t.trapMove = blade;
      t.contacRotate = true;
      t.contacScale = true;
      t.objectScale = blade;
      t.traffiLight = light;
      if (configure) configure(t);
    });
    // Frame 0. The 32-frame start wait is counted from here.
    Tick();
    return trap;
  }
  float BladeX() const { return blade->position().x; }

  eng::GameObject* a = nullptr;
  eng::GameObject* b = nullptr;
  eng::GameObject* light = nullptr;
  eng::Transform* blade = nullptr;
};

TEST_F(MoveTrapTest, TravelsToPos2FirstAndPausesAtEachEndWithTheLightOff) {
  game::MoveTrap& trap = Trap();
  Tick(31);
  EXPECT_FLOAT_EQ(BladeX(), -1);
  EXPECT_FALSE(light->activeSelf());
  // One frame ends the wait and 32 cover half of the 2-unit leg, from x -1 to 0.
  Tick(1 + 32);
  EXPECT_FLOAT_EQ(BladeX(), 0);
  EXPECT_TRUE(light->activeSelf());
  EXPECT_EQ(trap.target, eng::Handle<eng::Transform>(&b->transform()));
  Tick(32);
  EXPECT_FLOAT_EQ(BladeX(), 1);
  EXPECT_FALSE(light->activeSelf());
  // contacMove is cleared by the trap itself during an end pause, so it is running state as well
  // as an authored setting.
  EXPECT_FALSE(trap.contacMove);
  Tick(31);
  EXPECT_FLOAT_EQ(BladeX(), 1) << "the end pause";
  Tick(1);
  EXPECT_TRUE(light->activeSelf());
  Tick(32);
  EXPECT_FLOAT_EQ(BladeX(), 0) << "on its way back to pos1";
  EXPECT_EQ(blade->position().z, 0);
}

TEST_F(MoveTrapTest, EachEndMirrorsOnceAndTurnsTheSpin) {
  game::MoveTrap& trap = Trap();
  // One frame before the blade reaches B, so the next tick shows what arriving changes.
  Tick(32 + 63);
  const float turnedBeforeEnd = blade->localRotation();
  EXPECT_GT(turnedBeforeEnd, 0);
  EXPECT_EQ(blade->localScale(), eng::Vector3(1, 1, 1));
  Tick();
  EXPECT_EQ(blade->localScale(), eng::Vector3(-1, 1, 0));
  EXPECT_EQ(trap.dir, -1);
  Tick(16);
  // The spin goes on during the pause with its direction reversed, so the angle falls below the
  // one noted before arrival.
  EXPECT_LT(blade->localRotation(), turnedBeforeEnd) << "spinning back during the pause";
  EXPECT_EQ(blade->localScale(), eng::Vector3(-1, 1, 0)) << "mirrored once";
  // The rest of the pause and the whole leg back to A, where the second mirroring restores x but
  // leaves z at 0.
  Tick(16 + 64);
  EXPECT_FLOAT_EQ(BladeX(), -1);
  EXPECT_EQ(blade->localScale(), eng::Vector3(1, 1, 0));
  EXPECT_EQ(trap.dir, 1);
}

TEST_F(MoveTrapTest, FreezesSpinIncludedOnceTheLevelIsWonOrLost) {
  Trap();
  Tick(32 + 32);
  // The flag is set directly and no event is sent, so the trap has to read the level's state for
  // itself.
  level->isWin = true;
  const float x = BladeX(), turn = blade->localRotation();
  Tick(64);
  EXPECT_FLOAT_EQ(BladeX(), x);
  EXPECT_FLOAT_EQ(blade->localRotation(), turn);
}

TEST_F(MoveTrapTest, AuthoredNotToMoveItOnlySpinsAnAuthoredPartAndWithoutOneDoesNothing) {
  Trap([](game::MoveTrap& t) { t.contacMove = false; });
  Tick(200);
  EXPECT_FLOAT_EQ(BladeX(), -1);
  EXPECT_GT(blade->localRotation(), 0);
  EXPECT_FALSE(light->activeSelf());

  // A second trap with its own blade, so the rotation checked below starts from 0. With contacMove
  // off, trapMove stays empty even though the trap has a child.
  game::MoveTrap& bare = Trap([](game::MoveTrap& t) {
    t.contacMove = false;
    t.trapMove = nullptr;
  });
  Tick(200);
  EXPECT_FALSE(bare.trapMove);
  EXPECT_EQ(blade->localRotation(), 0);
}

TEST_F(MoveTrapTest, WithoutTrapMoveTheFirstChildTravelsAndWithoutAChildAnErrorIsLogged) {
  game::MoveTrap& trap = Trap([](game::MoveTrap& t) { t.trapMove = nullptr; });
  // The start wait and half a leg, as with an authored trapMove.
  Tick(32 + 32);
  EXPECT_EQ(trap.trapMove, eng::Handle<eng::Transform>(blade));
  EXPECT_FLOAT_EQ(BladeX(), 0);

  Spawn<game::MoveTrap>("Childless", {});
  Tick(2);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error,
                           "MoveTrap: \"Childless\" has no trapMove and no child to move"));
}

TEST_F(MoveTrapTest, FollowsEndPointsThatMoveThemselves) {
  Trap();
  // The marker moves after the trap has started, so a target position copied at the start would
  // lead to (1, 0, 0) instead.
  b->transform().SetPosition({1, 1, 0});
  // The way is now longer: sqrt(2 x 2 + 1 x 1) is about 2.24 units, or 72 frames instead of 64.
  // The blade arrives around frame 104 and pauses until about 136, so frame 128 finds it at rest
  // on B.
  Tick(32 + 64 + 32);
  EXPECT_EQ(blade->position(), eng::Vector3(1, 1, 0)) << "reached B where it is now";
}

// MoveObj and FollowObj act each time their object is enabled.
class LineUpTest : public ObjectsTest {
 protected:
  void SetUp() override {
    target = &Make("Target", {3, 5, 1});
    target->transform().SetLocalScale({-2, 1, 1});
  }
  eng::GameObject* target = nullptr;
};

TEST_F(LineUpTest, MoveObjTakesTheTargetsXOrHeightIntoItsXAndCanTakeItsFacing) {
  struct Case {
    game::ChangeDirection direction;
    bool flipDirection;
    float targetScaleX;
    eng::Vector3 position;
    float scaleX;
  };
  // The target is at (3, 5, 1), so X gives x 3 and Y puts the height 5 into x, while the object
  // keeps its own y 2 and z 7. Taking the facing changes the sign of the scale and keeps its size
  // of 0.5, and a target scale of 0 counts as facing the negative way.
  const Case cases[] = {{game::ChangeDirection::X, false, -2, {3, 2, 7}, 0.5f},
                        {game::ChangeDirection::Y, false, -2, {5, 2, 7}, 0.5f},
                        {game::ChangeDirection::X, true, -2, {3, 2, 7}, -0.5f},
                        {game::ChangeDirection::X, true, 2, {3, 2, 7}, 0.5f},
                        {game::ChangeDirection::X, true, 0, {3, 2, 7}, -0.5f}};
  for (const Case& c : cases) {
    target->transform().SetLocalScale({c.targetScaleX, 1, 1});
    game::MoveObj& m = Spawn<game::MoveObj>("Lined", {1, 2, 7}, [&](game::MoveObj& m) {
      m.targetTrans = &target->transform();
      m.direction = c.direction;
      m.flipDirection = c.flipDirection;
      m.transform().SetLocalScale({0.5f, 1, 1});
    });
    // No tick comes before this check, so the object must already be lined up when Spawn returns.
    EXPECT_EQ(m.transform().position(), c.position) << eng::EnumToString(c.direction);
    EXPECT_FLOAT_EQ(m.transform().localScale().x, c.scaleX) << c.targetScaleX;
  }
}

TEST_F(LineUpTest, EachEnablingLinesUpAgainButNothingFollowsInBetween) {
  game::MoveObj& lined = Spawn<game::MoveObj>(
      "Lined", {}, [&](game::MoveObj& m) { m.targetTrans = &target->transform(); });
  game::FollowObj& follower = Spawn<game::FollowObj>(
      "Follower", {}, [&](game::FollowObj& f) { f.target = &target->transform(); });
  EXPECT_EQ(follower.transform().position(), eng::Vector3(3, 5, 1));
  target->transform().SetPosition({-4, 6, 2});
  Tick(10);
  // The first object takes over x alone, and the second takes the whole position, z included.
  EXPECT_EQ(lined.transform().position(), eng::Vector3(3, 0, 0));
  EXPECT_EQ(follower.transform().position(), eng::Vector3(3, 5, 1));
  // Switching the object off and on runs the enable step again, which picks up the target's new
  // place without a tick.
  for (auto* go : {&lined.gameObject(), &follower.gameObject()}) {
    go->SetActive(false);
    go->SetActive(true);
  }
  EXPECT_EQ(lined.transform().position(), eng::Vector3(-4, 0, 0));
  EXPECT_EQ(follower.transform().position(), eng::Vector3(-4, 6, 2));
}

TEST_F(LineUpTest, AMissingTargetIsLoggedAndTheObjectStays) {
  // No target is set, so enabling must log the error and leave the position as spawned.
  game::MoveObj& lined = Spawn<game::MoveObj>("Lined", {1, 1, 0});
  game::FollowObj& follower = Spawn<game::FollowObj>("Follower", {2, 2, 0});
  EXPECT_EQ(lined.transform().position(), eng::Vector3(1, 1, 0));
  EXPECT_EQ(follower.transform().position(), eng::Vector3(2, 2, 0));
  EXPECT_TRUE(
      log.Contains(eng::LogLevel::Error, "MoveObj: \"Lined\" has no targetTrans to line up with"));
  EXPECT_TRUE(
      log.Contains(eng::LogLevel::Error, "FollowObj: \"Follower\" has no target to stand on"));
}

}  // namespace
}  // namespace objects_test
