/*
 * Checks delayed calls on a scene that the tests tick by hand, so time passes only through Tick().
 * A delay runs as a sequence on a host component and ends with it; a call bound to an owner also
 * needs that owner alive when it is due. Record() notes frame numbers, which show both when and
 * how often an action ran.
 */
#include "game/foundation/task_util.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace {

class Host : public eng::Component {};

class Owner : public eng::Component {
 public:
  void Step() { ++steps; }
  int steps = 0;
};

class TaskUtilDelay : public ::testing::Test {
 protected:
  void SetUp() override { eng::Time::Reset(); }
  void TearDown() override { eng::Time::Reset(); }
  Host& MakeHost() { return scene.CreateGameObject("host").AddComponent<Host>(); }
  // The frame numbers at which the action ran.
  std::function<void()> Record() {
    return [this] { ranAt.push_back(scene.FrameCount()); };
  }

  std::vector<int64_t> ranAt;
  eng::Scene scene;
};

TEST_F(TaskUtilDelay, OneSecondAtSixtyFramesRunsOnceOnTheSixtiethFrame) {
  game::TaskUtil::Delay(MakeHost(), Record(), 1);
  for (int i = 0; i < 59; ++i) scene.Tick(1 / 60.f);
  EXPECT_TRUE(ranAt.empty());
  // Two more seconds, to show that the action does not repeat.
  for (int i = 0; i < 120; ++i) scene.Tick(1 / 60.f);
  EXPECT_EQ(ranAt, (std::vector<int64_t>{60}));
}

TEST_F(TaskUtilDelay, ZeroOrNegativeTimeRunsNextFrameNeverInsideDelay) {
  Host& host = MakeHost();
  game::TaskUtil::Delay(host, Record(), 0);
  game::TaskUtil::Delay(host, Record(), -1);
  EXPECT_TRUE(ranAt.empty());
  scene.Tick(1 / 60.f);
  scene.Tick(1 / 60.f);
  // Both ran in frame 1, the first tick after Delay(), and not again in the second.
  EXPECT_EQ(ranAt, (std::vector<int64_t>{1, 1}));
}

TEST_F(TaskUtilDelay, NullActionRunsNothingAndEnds) {
  // A null action is no reason to end early; the sequence still waits its half second.
  eng::SequenceHandle h = game::TaskUtil::Delay(MakeHost(), nullptr, 0.5f);
  EXPECT_TRUE(h.IsRunning());
  scene.Tick(0.5f);
  EXPECT_FALSE(h.IsRunning());
}

TEST_F(TaskUtilDelay, HostDestroyedOrDeactivatedBeforeTheTimeNeverRuns) {
  Host& destroyed = MakeHost();
  Host& hidden = MakeHost();
  game::TaskUtil::Delay(destroyed, Record(), 1);
  game::TaskUtil::Delay(hidden, Record(), 1);
  scene.Tick(0.5f);
  eng::Destroy(destroyed.gameObject());
  hidden.gameObject().SetActive(false);
  // Showing the object again does not bring the sequence back: deactivating ended it for good.
  hidden.gameObject().SetActive(true);
  for (int i = 0; i < 4; ++i) scene.Tick(0.5f);
  EXPECT_TRUE(ranAt.empty());
}

TEST_F(TaskUtilDelay, StoppedThroughItsHandleNeverRuns) {
  eng::SequenceHandle h = game::TaskUtil::Delay(MakeHost(), Record(), 0.5f);
  eng::StopSequence(h);
  scene.Tick(1);
  EXPECT_TRUE(ranAt.empty());
}

// A call hosted elsewhere goes on while its owner's object is hidden, ends with the host, and
// is skipped if the owner is gone by the time it is due.
TEST_F(TaskUtilDelay, DelayCallRunsOnTheOwnerWhileBothLive) {
  Host& host = MakeHost();
  Owner& hidden = scene.CreateGameObject("hidden").AddComponent<Owner>();
  Owner& gone = scene.CreateGameObject("gone").AddComponent<Owner>();
  Owner& orphan = scene.CreateGameObject("orphan").AddComponent<Owner>();
  Host& shortLived = MakeHost();
  game::TaskUtil::DelayCall(&host, hidden, &Owner::Step, 1);
  game::TaskUtil::DelayCall(&host, gone, &Owner::Step, 1);
  game::TaskUtil::DelayCall(&shortLived, orphan, &Owner::Step, 1);
  // Without a host nothing is scheduled, and the caller gets a null handle.
  EXPECT_TRUE(game::TaskUtil::DelayCall(nullptr, orphan, &Owner::Step, 1).IsNull());
  hidden.gameObject().SetActive(false);
  eng::Destroy(gone.gameObject());
  eng::Destroy(shortLived.gameObject());
  // 1.5 s, past every due time. hidden is called though inactive, because host carries the
  // sequence; orphan is not, because shortLived was destroyed. gone is not read afterwards, since
  // its object was destroyed.
  for (int i = 0; i < 3; ++i) scene.Tick(0.5f);
  EXPECT_EQ(hidden.steps, 1);
  EXPECT_EQ(orphan.steps, 0);
}

TEST_F(TaskUtilDelay, DelayCallOnItselfDiesWithTheOwner) {
  Owner& kept = scene.CreateGameObject("kept").AddComponent<Owner>();
  Owner& hidden = scene.CreateGameObject("hidden").AddComponent<Owner>();
  game::TaskUtil::DelayCall(kept, &Owner::Step, 1);
  game::TaskUtil::DelayCall(hidden, &Owner::Step, 1);
  // Here the owner is its own host, so hiding it ends the sequence, unlike in the test above.
  hidden.gameObject().SetActive(false);
  for (int i = 0; i < 3; ++i) scene.Tick(0.5f);
  EXPECT_EQ(kept.steps, 1);
  EXPECT_EQ(hidden.steps, 0);
}

TEST_F(TaskUtilDelay, IEDelayDoesNothingUntilStarted) {
  eng::Sequence pending = game::TaskUtil::IEDelay(0, Record());
  // Frame 1 passes without effect. The action runs in frame 2, the first after StartSequence().
  scene.Tick(1);
  EXPECT_TRUE(ranAt.empty());
  eng::StartSequence(MakeHost(), std::move(pending));
  scene.Tick(1);
  EXPECT_EQ(ranAt, (std::vector<int64_t>{2}));
}

}  // namespace
