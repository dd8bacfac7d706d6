/*
 * Plays a loaded level and checks its hint and trap switches. UseHint, HideHint and DestroyTraps
 * are called on the level, while target arrivals reach the hint either through a real shot or
 * through a direct call to Link. The outcome is read from the active flags of objects named by
 * their path in the level template.
 */
#include "game/core/hint/level_hint.h"

#include <gtest/gtest.h>

#include "game_core/play_fixture.h"

namespace {

using core_test::PlayFixture;

class LevelHintTest : public PlayFixture {
 protected:
  void SetUp() override {
    MakeGameScene();
    Tick();
    StartLevel(5);
  }
  game::LevelHint& Hint() const { return *level().levelHint; }
  // Reads the object's own flag, so a child can count as shown under a hidden parent; tests
  // therefore check Hint and its steps separately.
  bool Shown(std::string_view path) const { return InLevel(path).activeSelf(); }
};

TEST_F(LevelHintTest, UseHintShowsEveryStepAndTheTutorialAndHidesTheCover) {
  level().UseHint();
  EXPECT_TRUE(Shown("Hint"));
  EXPECT_TRUE(Shown("Hint/Step1"));
  EXPECT_TRUE(Shown("Hint/Step2"));
  EXPECT_TRUE(Shown("Tutorial"));
  EXPECT_FALSE(Shown("Cover"));
}

TEST_F(LevelHintTest, ReachingATargetHidesOnlyItsOwnStepWhateverTheOrder) {
  level().UseHint();
  ShootAndArrive({0.5f, 3.5f});  // the target of step 2, first
  EXPECT_TRUE(Shown("Hint/Step1"));
  EXPECT_FALSE(Shown("Hint/Step2"));
}

TEST_F(LevelHintTest, ATargetNamedTwiceLosesOnlyItsFirstMarkerAndItsEffect) {
  game::LevelHint& hint = Hint();
  game::Link& ring = InLevel<game::Link>("Ring");
  // Both steps now name the ring, so a search that went past the first match would hide Step2.
  hint.hintItems[1].link = &ring;
  hint.hintItems[0].targetEffect = &InLevel("Ring/Glow").transform();
  InLevel("Ring/Glow").SetActive(true);
  level().UseHint();

  hint.Link(ring);
  EXPECT_FALSE(Shown("Hint/Step1"));
  EXPECT_FALSE(Shown("Ring/Glow"));
  EXPECT_TRUE(Shown("Hint/Step2"));
  hint.Link(ring);
  EXPECT_TRUE(Shown("Hint/Step2")) << "every arrival finds the first matching step";
  hint.Link(InLevel<game::Link>("HighRing"));  // no step names it now: nothing happens
  EXPECT_TRUE(Shown("Hint/Step2"));
}

TEST_F(LevelHintTest, HideHintHidesTheMarkersAndTheHintButTheCoverStaysHidden) {
  level().UseHint();
  level().HideHint();
  EXPECT_FALSE(Shown("Hint"));
  EXPECT_FALSE(Shown("Hint/Step1"));
  EXPECT_FALSE(Shown("Hint/Step2"));
  EXPECT_FALSE(Shown("Cover"));
}

TEST_F(LevelHintTest, DestroyTrapsHidesTheListedTrapsAndAnEmptyListChangesNothing) {
  level().DestroyTraps();
  EXPECT_FALSE(Shown("Traps/Saw"));
  EXPECT_TRUE(Shown("Traps"));
  EXPECT_TRUE(level().gameObject().activeSelf()) << "an empty entry is skipped";
  // With the list empty, the trap switched back on must survive the second call.
  level().traps.clear();
  InLevel("Traps/Saw").SetActive(true);
  level().DestroyTraps();
  EXPECT_TRUE(Shown("Traps/Saw"));
}

}  // namespace
