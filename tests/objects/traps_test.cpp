/*
 * Checks the traps: what a contact does to the level, when objects switch, and how the moving and
 * cycling traps keep time. A trap is spawned with its fields already set and is given a collider
 * where it needs contact; a body is then moved onto it, and the tests count frames from there.
 * Saws and effects share the outcome rules, so both go through the same tables of cases. The
 * piranha, scale trap and camera are followed frame by frame against schedules worked out from
 * their authored delays.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/objects/gameplay/traps/piranha_trap.h"
#include "game/objects/gameplay/traps/scale_trap.h"
#include "game/objects/gameplay/traps/target_effect.h"
#include "game/objects/gameplay/traps/trap_camera.h"
#include "game/objects/gameplay/traps/trap_laze.h"
#include "game/objects/gameplay/traps/trap_saw.h"
#include "objects/objects_fixture.h"

namespace objects_test {
namespace {

using game::OutcomeTrap;
using game::TargetEffect;
using game::TrapSaw;

// Each call makes a new sprite. The tests compare pointers, so two equal pictures still count as
// different.
std::shared_ptr<eng::Sprite> Picture() {
  return eng::Sprite::FromImage(eng::Image(2, 2));
}

// Traps stand at the origin on a unit box; the character's body waits far away until moved on.
class TrapTest : public ObjectsTest {
 protected:
  template <class T>
  T& Trap(const std::string& name, bool trigger, const std::function<void(T&)>& configure = {},
          eng::Vector3 position = {}) {
    // The collider is added before configure runs and before the object wakes, so configure can
    // rely on it and the trap wakes complete. The word template is required because the type of t
    // depends on T.
    T& trap = Spawn<T>(name, position, [&](T& t) {
      t.gameObject().template AddComponent<eng::BoxCollider2D>().isTrigger = trigger;
      if (configure) configure(t);
    });
    // Plays one frame so that the trap has started before a test touches it. Tests that count
    // updates have to include this one.
    Tick();
    return trap;
  }
  // A solid box, because a saw answers to collisions and not to triggers. The tag is set before
  // configure runs, so a test can still replace it.
  TrapSaw& Saw(const std::function<void(TrapSaw&)>& configure = {}) {
    return Trap<TrapSaw>("Saw", false, [&](TrapSaw& t) {
      t.collisionTag = "Charactor";
      if (configure) configure(t);
    });
  }
  TargetEffect& Effect(const std::function<void(TargetEffect&)>& configure = {},
                       eng::Vector3 position = {}) {
    return Trap<TargetEffect>("Effect", true, configure, position);
  }
  eng::BoxCollider2D& Hero() { return Body("Hero", false); }
};

enum class Kind { Saw, Effect };

// isLose and isWin are what the trap is authored with; loses and wins are what has to come of it.
// The two pairs differ where both flags are set, because a loss takes precedence.
struct OutcomeCase {
  const char* name;
  Kind kind;
  bool isLose;
  bool isWin;
  bool loses;
  bool wins;
};

class TrapOutcome : public TrapTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(TrapOutcome, ContactDuringAFlightBlocksTheLevelAndEndsItAsAuthored) {
  const OutcomeCase& c = GetParam();
  // Takes the common base, so one function can configure either kind of trap.
  auto flags = [&](OutcomeTrap& t) {
    t.isLose = c.isLose;
    t.isWin = c.isWin;
  };
  // The cast gives both branches a common type; TrapSaw and TargetEffect on their own have none
  // that a conditional expression could pick.
  OutcomeTrap& trap = c.kind == Kind::Saw ? static_cast<OutcomeTrap&>(Saw(flags)) : Effect(flags);
  eng::BoxCollider2D& hero = Hero();
  // A flight has to be under way, or the check that a loss stops it would prove nothing.
  level->isFly = true;

  MoveTo(hero, trap.gameObject());
  EXPECT_TRUE(trap.hit);
  EXPECT_EQ(level->blockLevel, c.loses || c.wins);
  EXPECT_EQ(level->isFly, !c.loses) << "only a loss stops the flight, and at once";
  EXPECT_FALSE(level->IsFinished()) << "the outcome comes on a later frame";

  // 16 frames, more than the 0.1 s that a saw's outcome waits.
  Step(0.25f);
  EXPECT_EQ(level->isLose, c.loses);
  EXPECT_EQ(level->isWin, c.wins);
  EXPECT_EQ(gc->currentState, c.loses || c.wins ? game::State::Menu : game::State::Play);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, TrapOutcome,
    ::testing::Values(
        OutcomeCase{"SawLoses", Kind::Saw, true, false, true, false},
        OutcomeCase{"SawWins", Kind::Saw, false, true, false, true},
        OutcomeCase{"SawWithBothLoses", Kind::Saw, true, true, true, false},
        OutcomeCase{"SawWithNeitherOnlySwitches", Kind::Saw, false, false, false, false},
        OutcomeCase{"EffectLoses", Kind::Effect, true, false, true, false},
        OutcomeCase{"EffectWins", Kind::Effect, false, true, false, true},
        OutcomeCase{"EffectWithBothLoses", Kind::Effect, true, true, true, false},
        OutcomeCase{"EffectWithNeitherOnlySwitches", Kind::Effect, false, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// delay has no effect on a saw, whose outcome waits a fixed tenth of a second. For an effect a
// loss waits delayLose alone, while a win waits delayWin and a tenth more: with 0.5 s that is 32
// frames against 39.
struct DelayCase {
  const char* name;
  Kind kind;
  bool isLose;
  float delay;  // delayLose or delayWin of a TargetEffect
  int frames;   // from the contact frame to the frame the level ends
};

class TrapOutcomeDelay : public TrapTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(TrapOutcomeDelay, TheLevelEndsOnTheFrameItsDelayHasPassed) {
  const DelayCase& c = GetParam();
  OutcomeTrap& trap = c.kind == Kind::Saw
                          ? static_cast<OutcomeTrap&>(Saw())
                          : Effect([&](TargetEffect& t) { t.delayLose = t.delayWin = c.delay; });
  // The flags can be set after the trap has started, because they are read when the contact comes.
  trap.isLose = c.isLose;
  trap.isWin = !c.isLose;
  eng::BoxCollider2D& hero = Hero();
  MoveTo(hero, trap.gameObject());
  // MoveTo has already played the contact frame, so counting starts after it. With frames = 1 this
  // ticks nothing, and the level has to be still unfinished straight after the contact.
  Tick(c.frames - 1);
  EXPECT_FALSE(level->IsFinished());
  Tick();
  EXPECT_TRUE(c.isLose ? level->isLose : level->isWin);
}

// At 64 frames a second: 0.1 s ends on the 7th frame, 0.6 s on the 39th.
INSTANTIATE_TEST_SUITE_P(
    Delays, TrapOutcomeDelay,
    ::testing::Values(DelayCase{"SawLosesAfterATenth", Kind::Saw, true, 0, 7},
                      DelayCase{"SawWinsAfterATenth", Kind::Saw, false, 0, 7},
                      DelayCase{"EffectWithNoDelayLoseLosesNextFrame", Kind::Effect, true, 0, 1},
                      DelayCase{"EffectLosesAfterDelayLose", Kind::Effect, true, 0.5f, 32},
                      DelayCase{"EffectWithNoDelayWinWinsAfterATenth", Kind::Effect, false, 0, 7},
                      DelayCase{"EffectWinsAfterDelayWinAndATenth", Kind::Effect, false, 0.5f, 39}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrapTest, ContactShowsAndHidesAfterTheDelaysSkippingUnsetEntriesAndOnlyOnce) {
  eng::GameObject& a = Hidden("A");
  eng::GameObject& b = Hidden("B");
  eng::GameObject& c = Make("C");
  TrapSaw& saw = Saw([&](TrapSaw& t) {
    t.objShows = {&a, nullptr, &b};
    t.objOffs = {nullptr, &c};
    t.delayShow = 0.5f;
    t.delayOff = 0.25f;
  });
  eng::BoxCollider2D& hero = Hero();
  MoveTo(hero, saw.gameObject());
  // delayOff of 0.25 s is 16 frames, so C is still there after 15 and gone on the next. delayShow
  // of 0.5 s is 32 frames, reached by the 16 frames after that.
  Tick(15);
  EXPECT_TRUE(c.activeSelf());
  Tick();
  EXPECT_FALSE(c.activeSelf());
  EXPECT_FALSE(a.activeSelf());
  Tick(16);
  EXPECT_TRUE(a.activeSelf());
  EXPECT_TRUE(b.activeSelf());
  EXPECT_FALSE(level->blockLevel);

  // A is hidden by hand so that a second run of the lists would be visible. Then both the old hero
  // coming back and a body the trap has not met are tried, followed by twice the show delay.
  a.SetActive(false);
  eng::BoxCollider2D& second = Body("Second", false);
  MoveAway(hero);
  MoveTo(hero, saw.gameObject());
  MoveTo(second, saw.gameObject());
  Step(1);
  EXPECT_FALSE(a.activeSelf()) << "a hit trap stays hit";
}

TEST_F(TrapTest, OnlyTheRightKindOfContactWithTheRightTagCounts) {
  TrapSaw& saw = Saw();
  // Five units away from the saw, so that a body on one trap does not touch the other.
  TargetEffect& effect = Effect({}, {5, 0, 0});
  eng::BoxCollider2D& stranger = Body("Stranger", false, "Untagged");
  // The right tag but the wrong kind of collider: a trigger makes no solid collision with the saw.
  eng::BoxCollider2D& ghost = Body("Ghost", true);
  for (eng::BoxCollider2D* body : {&stranger, &ghost}) {
    MoveTo(*body, saw.gameObject());
    // Each body leaves before the next arrives, so the saw meets them one at a time.
    MoveAway(*body);
  }
  MoveTo(stranger, effect.gameObject());
  EXPECT_FALSE(saw.hit) << "a saw counts solid collisions with collisionTag only";
  EXPECT_FALSE(effect.hit) << "an effect counts the character only";
}

TEST_F(TrapTest, ABlockedLevelStopsAnEffectEntirelyButNotASaw) {
  eng::GameObject& shownByEffect = Hidden("ShownByEffect");
  eng::GameObject& shownBySaw = Hidden("ShownBySaw");
  TargetEffect& effect = Effect([&](TargetEffect& t) {
    t.isLose = true;
    t.objShows = {&shownByEffect};
  });
  TrapSaw& saw = Saw([&](TrapSaw& t) {
    t.isLose = true;
    t.objShows = {&shownBySaw};
  });
  // Set by hand, as if another trap had already settled the outcome. Both traps stand at the
  // origin, so one move touches them both under the same conditions.
  level->blockLevel = true;
  eng::BoxCollider2D& hero = Hero();
  MoveTo(hero, effect.gameObject());
  EXPECT_FALSE(effect.hit);
  EXPECT_TRUE(saw.hit);
  Step(0.25f);
  EXPECT_FALSE(shownByEffect.activeSelf());
  EXPECT_TRUE(shownBySaw.activeSelf());
  // This loss can come only from the saw, because the effect ignored its contact.
  EXPECT_TRUE(level->isLose);
}

TEST_F(TrapTest, TwoLosingSawsEndTheLevelOnce) {
  TrapSaw& first = Saw([](TrapSaw& t) { t.isLose = true; });
  // Spawned on the same spot, so both are hit in the same contact frame, and the block set by the
  // first does not keep the second from being hit.
  TrapSaw& second = Saw([](TrapSaw& t) { t.isLose = true; });
  eng::BoxCollider2D& hero = Hero();
  MoveTo(hero, first.gameObject());
  EXPECT_TRUE(first.hit && second.hit);
  // Long enough for both outcomes, which are due 7 frames after the contact, so a second finish
  // event would be counted.
  Step(0.5f);
  EXPECT_TRUE(level->isLose);
  EXPECT_EQ(finish->finishes, 1) << "the second DoLose finds the level ended";
}

TEST_F(TrapTest, ATrapGoneBeforeItsDelaysSwitchesNothingButItsOutcomeStillComes) {
  eng::GameObject& shown = Hidden("Shown");
  TrapSaw& saw = Saw([&](TrapSaw& t) {
    t.isLose = true;
    t.objShows = {&shown};
    t.delayShow = 0.5f;
  });
  eng::BoxCollider2D& hero = Hero();
  MoveTo(hero, saw.gameObject());
  // Destroyed while both the show (32 frames) and the loss (7 frames) are pending. The switching
  // goes with the trap, but the outcome must not depend on the trap still existing.
  eng::Destroy(saw.gameObject());
  Step(1);
  EXPECT_FALSE(shown.activeSelf());
  EXPECT_TRUE(level->isLose);
}

TEST_F(TrapTest, ContactsAfterTheLevelHasEndedAreIgnored) {
  TrapSaw& saw = Saw([](TrapSaw& t) { t.isLose = true; });
  TargetEffect& effect = Effect([](TargetEffect& t) { t.isLose = true; });
  // Set directly, so the level counts as ended although no trap has blocked it; blockLevel staying
  // false then shows that the contact did nothing.
  level->isWin = true;
  eng::BoxCollider2D& hero = Hero();
  MoveTo(hero, saw.gameObject());
  EXPECT_FALSE(saw.hit);
  EXPECT_FALSE(effect.hit);
  EXPECT_FALSE(level->blockLevel);
}

TEST_F(TrapTest, WithoutAGameControllerAContactIsLoggedAndIgnored) {
  TrapSaw& saw = Saw([](TrapSaw& t) { t.isLose = true; });
  // Cleared after the saw has started, so only the contact itself meets the missing controller.
  // The controller object stays in the scene.
  game::GameController::instance = nullptr;
  eng::BoxCollider2D& hero = Hero();
  MoveTo(hero, saw.gameObject());
  EXPECT_FALSE(saw.hit);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error,
                           "trap: \"Saw\" was touched with no game controller; ignored"));
}

TEST_F(TrapTest, SwitchSpriteStartsOnSpr1PausesWhileTheLevelHasEndedAndStopsForGoodOnceHit) {
  auto spr1 = Picture(), spr2 = Picture();
  TargetEffect& effect = Trap<TargetEffect>("Effect", true, [&](TargetEffect& t) {
    t.type = game::EffectType::SwitchSprite;
    t.time = 0.25f;
    // The renderer that blinks sits on the trap's own object.
    t.sprMe = &t.gameObject().AddComponent<eng::SpriteRenderer>();
    t.spr1 = spr1;
    t.spr2 = spr2;
  });
  eng::SpriteRenderer& renderer = *effect.sprMe;
  // The trap has updated once; a blink comes when 0.25 s have been counted, every 17th update.
  std::vector<std::shared_ptr<eng::Sprite>> shown;
  for (int i = 0; i < 3; ++i) {
    // Sixteen frames make up 0.25 s and the blink comes on the update after them. The update
    // played when the trap was spawned counts as the first, so the first blink needs 16 more
    // frames and the later ones 17.
    Tick(i == 0 ? 16 : 17);
    shown.push_back(renderer.sprite);
  }
  EXPECT_EQ(shown, (std::vector{spr1, spr2, spr1}));

  level->isLose = true;
  // Had blinking gone on, these 64 frames would have brought three blinks and left spr2 showing,
  // so finding spr1 proves the pause.
  Step(1);
  EXPECT_EQ(renderer.sprite, spr1);
  level->isLose = false;
  Tick(17);
  EXPECT_EQ(renderer.sprite, spr2) << "blinking again once the level is no longer ended";

  eng::BoxCollider2D& hero = Hero();
  MoveTo(hero, effect.gameObject());
  ASSERT_TRUE(effect.hit);
  // 128 frames would bring seven blinks, an odd number that would end on spr1, so spr2 here means
  // that blinking has stopped.
  Step(2);
  EXPECT_EQ(renderer.sprite, spr2);
}

// The fish starts at the bottom marker (y -1), the water line is at 0 and the top at 1; it moves
// a 64th of a unit per frame after waiting 32 frames, so a climb or a dive takes 128 frames.
class PiranhaTest : public TrapTest {
 protected:
  // Builds the fish as a child of the trap and the three markers as separate objects, then plays
  // the frame with the trap's Start. Frame numbers in the tests below count from there.
  game::PiranhaTrap& Piranha() {
    game::PiranhaTrap& trap = Spawn<game::PiranhaTrap>("Piranha", {}, [&](game::PiranhaTrap& p) {
      eng::GameObject& body = scene.CreateGameObject("Fish", &p.transform());
      body.transform().SetPosition({0, -1, 0});
      fish = &body.AddComponent<eng::SpriteRenderer>();
      collider = &body.AddComponent<eng::BoxCollider2D>();
      // Starts disabled, so an enabled collider later on is the trap's doing.
      collider->SetEnabled(false);
      p.fish = fish;
      p.fishCollider = collider;
      p.fishSprite1 = sprite1;
      p.fishSprite2 = sprite2;
      p.posUp = &Make("Up", {0, 1, 0}).transform();
      p.posDown = &Make("Down", {0, -1, 0}).transform();
      p.posZero = &Make("Water", {0, 0, 0}).transform();
      p.delayMove = 0.5f;
      p.moveSpeed = 1;
    });
    Tick();
    return trap;
  }
  // World height, because the fish is a child of the trap and the markers are given in world
  // positions.
  float Y() const { return fish->transform().position().y; }
  float ScaleY() const { return fish->transform().localScale().y; }

  std::shared_ptr<eng::Sprite> sprite1 = Picture();
  std::shared_ptr<eng::Sprite> sprite2 = Picture();
  eng::SpriteRenderer* fish = nullptr;
  eng::BoxCollider2D* collider = nullptr;
};

TEST_F(PiranhaTest, RisesTurnsSinksAndRestsExactlyTwoSecondsAtTheBottom) {
  game::PiranhaTrap& trap = Piranha();
  Tick(31);
  EXPECT_FLOAT_EQ(Y(), -1) << "still waiting for delayMove";
  Tick();
  EXPECT_FLOAT_EQ(Y(), -1 + kFrame);
  // The first step came on frame 32, so 127 more make 128 steps of 1/64, or 2 units from -1 to 1.
  // The turn falls on frame 159, the same frame that reaches the top.
  Tick(127);
  EXPECT_FLOAT_EQ(Y(), 1);
  EXPECT_EQ(trap.direction, -1);
  EXPECT_FLOAT_EQ(ScaleY(), -1) << "mirrored at the top";
  Tick(128);
  EXPECT_FLOAT_EQ(Y(), -1);
  EXPECT_EQ(trap.direction, 1);
  EXPECT_FLOAT_EQ(ScaleY(), 1);
  // The fish is back at the bottom on frame 287 and rests 128 frames, to 415. With delayMove's 32
  // frames it would have left long before.
  Tick(128);
  EXPECT_FLOAT_EQ(Y(), -1) << "resting, whatever delayMove says";
  Tick();
  EXPECT_FLOAT_EQ(Y(), -1 + kFrame);
}

TEST_F(PiranhaTest, ItsColliderIsOnOnlyAfterRisingThroughTheWaterLine) {
  Piranha();
  struct Moment {
    int frame;  // counted from the trap's Start
    bool on;
  };
  // Water reached rising at 95, sinking at 223; the rest ends at 415 and the next rise reaches
  // the water at 479.
  const Moment moments[] = {{94, false},  {95, true},   {159, true},  {222, true},
                            {223, false}, {300, false}, {478, false}, {479, true}};
  int frame = 0;
  for (const Moment& m : moments) {
    // Moments are absolute, so only the difference is ticked. Rising, the fish needs 64 steps to
    // the water line, the first on frame 32 and the last on 95; sinking, the steps run from 160 to
    // 223.
    Tick(m.frame - frame);
    frame = m.frame;
    EXPECT_EQ(collider->enabled(), m.on) << "frame " << frame << ", fish at " << Y();
  }
}

TEST_F(PiranhaTest, PicturesAlternateButNotDuringTheRest) {
  Piranha();
  std::vector<int> swaps;
  std::shared_ptr<eng::Sprite> last = fish->sprite;
  // Goes on past frame 415, so the whole rest is watched.
  for (int frame = 1; frame <= 420; ++frame) {
    Tick();
    if (fish->sprite != last) swaps.push_back(frame);
    last = fish->sprite;
  }
  ASSERT_GE(swaps.size(), 3u);
  // The fish moves from frame 32 on, and frames 32 to 47 are the 16 that make up a quarter second.
  EXPECT_EQ(swaps[0], 47) << "a quarter second after the fish set off, first to fishSprite1";
  EXPECT_EQ(swaps[1] - swaps[0], 16);
  // The fish lands on frame 287 and its rest ends at 415; the frames strictly between them must
  // bring no swap.
  for (int frame : swaps)
    EXPECT_FALSE(frame > 287 && frame < 415) << "swap during the rest at " << frame;
}

TEST_F(PiranhaTest, GoesOnAfterTheLevelEnds) {
  Piranha();
  level->isLose = true;
  // The first step is taken on frame 32 itself, so 96 frames hold 65 steps.
  Tick(32 + 64);
  EXPECT_FLOAT_EQ(Y(), -1 + 65 * kFrame);
}

TEST_F(TrapTest, PiranhaWithoutAFishLogsAndStaysStill) {
  // With no delay the trap would want to move at once, so two frames are enough to bring out the
  // error.
  Spawn<game::PiranhaTrap>("Piranha", {}, [](game::PiranhaTrap& p) { p.delayMove = 0; });
  Tick(2);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "PiranhaTrap: \"Piranha\" has no fish to move"));
}

class ScaleTrapTest : public TrapTest {
 protected:
  // Changes size on its 33rd update (loopTime 0.5 s, counted before each update adds its time),
  // then every 32 updates.
  game::ScaleTrap& Popper() {
    part = &Make("Part");
    game::ScaleTrap& trap = Spawn<game::ScaleTrap>("Popper", {}, [&](game::ScaleTrap& s) {
      // 32 updates make up the 0.5 s, and the 33rd is the first to find it reached.
      s.loopTime = 0.5f;
      s.objScale = &part->transform();
      s.scaleVec = {2, 3};
    });
    // Unlike Trap(), this plays no frame, so tests count the popper's updates from 1.
    return trap;
  }
  eng::Vector3 Size() const { return part->transform().localScale(); }
  eng::GameObject* part = nullptr;
};

TEST_F(ScaleTrapTest, AnAuthoredSizeShrinksAwayFirstThenPopsOutToScaleVec) {
  Popper();
  Tick(33);
  EXPECT_EQ(Size(), eng::Vector3(1, 1, 1));
  // 0.2 s is 12.8 frames, so the change is complete on the 13th.
  Tick(13);
  EXPECT_EQ(Size(), eng::Vector3(0, 0, 0)) << "in 0.2 s";
  Tick(32 - 13);
  EXPECT_EQ(Size(), eng::Vector3(0, 0, 0)) << "the next change begins on this frame";
  Tick(13);
  // The second change began on frame 65 and is complete on 78. scaleVec has two components, which
  // is why z stays 0.
  EXPECT_EQ(Size(), eng::Vector3(2, 3, 0));
}

// pops tells whether the trap is expected to work at all. A loss outweighs a win here, so a level
// both won and lost still lets it run.
struct LevelStateCase {
  const char* name;
  bool noLevel;
  bool isWin;
  bool isLose;
  bool pops;
};

class ScaleTrapLevelState : public ScaleTrapTest,
                            public ::testing::WithParamInterface<LevelStateCase> {};

TEST_P(ScaleTrapLevelState, WorksUnlessThereIsNoLevelOrItWasWonWithoutALoss) {
  const LevelStateCase& c = GetParam();
  level->isWin = c.isWin;
  level->isLose = c.isLose;
  // Cleared before the trap is spawned, so the trap does not see a level at any time.
  if (c.noLevel) gc->currentLevel = nullptr;
  Popper();
  // 64 frames fall between the end of the shrinking on frame 46 and the growth that starts on 65,
  // so a working trap has size zero here and an idle one keeps its authored size.
  Step(1);
  EXPECT_EQ(Size() == eng::Vector3(0, 0, 0), c.pops);
}

INSTANTIATE_TEST_SUITE_P(Levels, ScaleTrapLevelState,
                         ::testing::Values(LevelStateCase{"InPlay", false, false, false, true},
                                           LevelStateCase{"Lost", false, false, true, true},
                                           LevelStateCase{"Won", false, true, false, false},
                                           LevelStateCase{"WonAndLost", false, true, true, true},
                                           LevelStateCase{"NoLevel", true, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// DaoChieu swaps which lamp phase counts as watching. reverse turns round only the colliders in
// listBoxNvp and leaves boxNvp and the objects alone.
struct CameraCase {
  const char* name;
  bool DaoChieu;
  bool reverse;
};

// timeOffStart and duration 1 s: the lamp turns on at frame 64 and off at 141, on again at 218;
// the objects switch 13 frames (0.2 s) after each lamp change.
class TrapCameraPhases : public TrapTest, public ::testing::WithParamInterface<CameraCase> {
 protected:
  game::Trap_Camera& Camera() {
    const CameraCase& c = GetParam();
    shown = &Hidden("Shown");
    hidden = &Make("Hidden");
    box = &Make("Box").AddComponent<eng::BoxCollider2D>();
    listed = &Make("Listed").AddComponent<eng::BoxCollider2D>();
    lamp = &Make("Lamp").AddComponent<eng::SpriteRenderer>();
    // Red tells a lamp the trap has not touched yet from one it has turned white.
    lamp->color = {1, 0, 0, 1};
    game::Trap_Camera& camera = Spawn<game::Trap_Camera>("Camera", {}, [&](game::Trap_Camera& t) {
      t.DenBao = lamp;
      t.boxNvp = box;
      t.listBoxNvp = {listed, nullptr};
      t.objShows = {shown};
      t.objHides = {hidden};
      t.timeOffStart = 1;
      t.duration = 1;
      t.DaoChieu = c.DaoChieu;
      t.reverse = c.reverse;
    });
    // The frame of the camera's Start; the frame numbers given above count from here.
    Tick();
    return camera;
  }
  // The objects and colliders as the phase leaves them.
  void ExpectPhase(bool watching, const std::string& when) {
    const CameraCase& c = GetParam();
    EXPECT_EQ(shown->activeSelf(), watching) << when;
    EXPECT_EQ(hidden->activeSelf(), !watching) << when;
    EXPECT_EQ(box->enabled(), !watching) << when;
    // While watching, the single box is off, and the listed one is off too unless reverse is set,
    // which makes it the opposite of the box.
    EXPECT_EQ(listed->enabled(), watching ? c.reverse : !c.reverse) << when;
  }
  // Differs from a phase that is not watching: the listed collider is on even with reverse set,
  // because the camera has not switched anything yet.
  void ExpectAsAuthored(const std::string& when) {
    EXPECT_FALSE(shown->activeSelf()) << when;
    EXPECT_TRUE(hidden->activeSelf()) << when;
    EXPECT_TRUE(box->enabled()) << when;
    EXPECT_TRUE(listed->enabled()) << when;
  }

  eng::GameObject* shown = nullptr;
  eng::GameObject* hidden = nullptr;
  eng::BoxCollider2D* box = nullptr;
  eng::BoxCollider2D* listed = nullptr;
  eng::SpriteRenderer* lamp = nullptr;
};

TEST_P(TrapCameraPhases, TheLampLeadsEachPhaseByAFifthOfASecond) {
  game::Trap_Camera& camera = Camera();
  const bool lampOnWatches = !GetParam().DaoChieu;
  // Stops one frame short of timeOffStart, which is 64 frames.
  Tick(63);
  EXPECT_FALSE(camera.contac);
  EXPECT_EQ(lamp->color, (eng::Color{1, 0, 0, 1}));
  ExpectAsAuthored("before the lamp first turns on");

  Tick();
  EXPECT_TRUE(camera.contac);
  // Frame 76, one short of the switch: 0.2 s is 12.8 frames, so it comes on the 13th frame after
  // the lamp's change at 64.
  Tick(12);
  EXPECT_EQ(lamp->color.r, 1);
  EXPECT_GT(lamp->color.a, 0);
  EXPECT_LT(lamp->color.a, 1);
  ExpectAsAuthored("while the lamp fades on");
  Tick();
  ExpectPhase(lampOnWatches, "0.2 s after the lamp turned on");
  // Frame 128, a full second after the lamp began to turn on, when it is fully white.
  Tick(51);
  EXPECT_EQ(lamp->color, (eng::Color{1, 1, 1, 1}));

  // Frame 141. A lamp phase lasts 13 + 64 = 77 frames, the 0.2 s lead and then duration, so the
  // changes fall on 64, 141 and 218.
  Tick(13);
  EXPECT_FALSE(camera.contac);
  Tick(12);
  ExpectPhase(lampOnWatches, "the lamp fades off, the phase holds");
  // Frame 154, 13 after the lamp turned off, where the objects and colliders change over.
  Tick();
  ExpectPhase(!lampOnWatches, "0.2 s after the lamp turned off");
  Tick(51);
  EXPECT_EQ(lamp->color, (eng::Color{1, 1, 1, 0}));

  // From frame 205 the lamp turns on again 13 frames later, at 218, and the objects follow 13
  // after that, at 231.
  Tick(13 + 13);
  ExpectPhase(lampOnWatches, "and round again");
}

INSTANTIATE_TEST_SUITE_P(Settings, TrapCameraPhases,
                         ::testing::Values(CameraCase{"Plain", false, false},
                                           CameraCase{"DaoChieu", true, false},
                                           CameraCase{"Reverse", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrapTest, LaserSwapsItsListsWhileATaggedObjectTouchesAndTheFirstToLeaveSwapsBack) {
  eng::GameObject& beam = Hidden("Beam");
  eng::GameObject& dark = Make("Dark");
  game::Trap_Laze& laser = Trap<game::Trap_Laze>("Laser", true, [&](game::Trap_Laze& t) {
    t.colTag = "Box";
    // The beam starts hidden and the dark object shown, so a swap is visible in both lists.
    t.objShows = {&beam};
    t.objOffs = {&dark};
  });
  eng::BoxCollider2D& stranger = Body("Stranger", false, "Untagged");
  // A solid body with another tag enters first and stays, to show that the tag decides.
  MoveTo(stranger, laser.gameObject());
  EXPECT_FALSE(beam.activeSelf());

  eng::BoxCollider2D& first = Body("First", false, "Box");
  eng::BoxCollider2D& second = Body("Second", false, "Box");
  MoveTo(first, laser.gameObject());
  EXPECT_TRUE(beam.activeSelf());
  EXPECT_FALSE(dark.activeSelf());
  MoveTo(second, laser.gameObject());
  // The second box is still on the laser when the first one leaves, so a laser that kept count of
  // its contacts would leave the beam on here.
  MoveAway(first);
  EXPECT_FALSE(beam.activeSelf()) << "no count of contacts: the second box still touches";
  EXPECT_TRUE(dark.activeSelf());
}

}  // namespace
}  // namespace objects_test
