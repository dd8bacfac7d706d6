/*
 * Drives an AnimationState by hand-picked time steps and checks which events and completions it
 * reports, in what order, and which entry is current afterwards. The fixture registers one event
 * listener and one completion listener, and both write into a shared list and a shared tally. Step
 * empties the list, runs one update and returns what that update reported, while the tally grows
 * for the whole test. An animation has to be set or queued before a step can report anything.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/skeleton/animation_state.h"
#include "skeleton/skeleton_fixture.h"

namespace {

using eng::AnimationState;
using eng::SkeletonEvent;
using eng::TrackEntry;

// Records every notice as "<event name>" or "complete:<animation>", and counts them.
class Notices : public ::testing::Test {
 protected:
  Notices() : data(skeleton_test::Figure()), state(data), owner(scene.CreateGameObject("owner")) {
    state.OnEvent(owner, [this](TrackEntry&, const SkeletonEvent& e) { Record(e.name); });
    // The prefix keeps completions apart from event names in the same list, so a test can check
    // where a completion falls among the events.
    state.OnComplete(owner, [this](TrackEntry& entry) { Record("complete:" + entry.Animation().Name()); });
  }
  void Record(const std::string& what) {
    seen.push_back(what);
    ++counts[what];
  }
  // One update; what it reported.
  std::vector<std::string> Step(float delta) {
    // Clearing first drops what direct Update calls left behind; counts is left alone on purpose,
    // for tests that sum over many updates.
    seen.clear();
    state.Update(delta);
    return seen;
  }

  // Members initialise in this order, whatever the constructor's list says: state is built from
  // data, and owner refers to an object that scene creates, so neither pair may be swapped.
  std::shared_ptr<eng::SkeletonData> data;
  AnimationState state;
  eng::Scene scene;
  eng::GameObject& owner;
  std::vector<std::string> seen;
  std::map<std::string, int> counts;
};

using Steps = std::vector<std::string>;

// Each step reports the times from its start up to, but not including, its end. "mid" lies at 0.5,
// so the step from 0.25 to 0.5 is silent and the one from 0.5 to 0.75 reports it.
TEST_F(Notices, LoopingEntryFiresEachEventOncePerLapInTimeOrder) {
  ASSERT_NE(state.SetAnimation(0, "beat", true), nullptr);
  EXPECT_EQ(Step(0.25f), Steps{"start"}) << "an event at 0 fires on the first step";
  EXPECT_EQ(Step(0.25f), Steps{});
  EXPECT_EQ(Step(0.25f), Steps{"mid"}) << "an event on a step boundary fires in the step that begins there";
  EXPECT_EQ(Step(0.25f), Steps{});
  EXPECT_EQ(Step(0.25f), (Steps{"end", "complete:beat", "start"})) << "the wrap: the lap's end, then the next lap";
  // This step runs from 1.25 to 3.25: "mid" at 1.5, the wrap at 2, "mid" at 2.5 and the wrap at 3,
  // where the fourth lap's "start" is already due.
  EXPECT_EQ(Step(2.0f), (Steps{"mid", "end", "complete:beat", "start", "mid", "end", "complete:beat", "start"}))
      << "a long step crosses every lap in order";
}

TEST_F(Notices, NonLoopingEntryFiresItsLastEventAndCompletesOnce) {
  state.SetAnimation(0, "beat", false);
  EXPECT_EQ(Step(0.75f), (Steps{"start", "mid"}));
  // A looping entry leaves its end for the step that begins there. Without a loop no such step
  // follows, so reaching time 1 must report "end" and the completion at once.
  EXPECT_EQ(Step(0.25f), (Steps{"end", "complete:beat"})) << "the span closes at the end";
  EXPECT_EQ(Step(0.25f), Steps{});
  EXPECT_EQ(Step(5), Steps{});
}

TEST_F(Notices, HeldStillEntryFiresNothingUntilItMoves) {
  TrackEntry* entry = state.SetAnimation(0, "beat", false);
  entry->SetTimeScale(0);
  // Half a second passes, yet the entry stays at time 0. The event at 0 must stay pending rather
  // than count as passed, or the step after the restart would miss it.
  EXPECT_EQ(Step(0.5f), Steps{});
  entry->SetTimeScale(1);
  EXPECT_EQ(Step(0.1f), Steps{"start"});
}

// Notices is already a gtest Test, so only the parameter interface is mixed in; TestWithParam
// would bring a second Test base.
class StepSize : public Notices, public ::testing::WithParamInterface<float> {};

TEST_P(StepSize, EveryEventFiresExactlyOncePerLapWhateverTheFrameLength) {
  state.SetAnimation(0, "beat", true);
  while (state.GetCurrent(0)->TrackTime() < 2.7f) state.Update(GetParam());
  // The loop stops at the first time at or past 2.7, at most 2.8 for the lengths below (four steps
  // of 0.7). That covers "start" at 0, 1 and 2 and "mid" at 0.5, 1.5 and 2.5, but only the ends at
  // 1 and 2.
  EXPECT_EQ(counts["start"], 3);
  EXPECT_EQ(counts["mid"], 3);
  EXPECT_EQ(counts["end"], 2);
  EXPECT_EQ(counts["complete:beat"], 2);
}

INSTANTIATE_TEST_SUITE_P(Frames, StepSize, ::testing::Values(1.0f / 60, 0.1f, 0.25f, 0.35f, 0.7f));

TEST_F(Notices, SetAnimationReplacesTheTrackFromTimeZero) {
  state.SetAnimation(0, "wave", true);
  state.Update(0.6f);
  TrackEntry* beat = state.SetAnimation(0, "beat", false);
  ASSERT_NE(beat, nullptr);
  EXPECT_EQ(state.GetCurrent(0), beat);
  EXPECT_EQ(beat->Animation().Name(), "beat");
  EXPECT_FALSE(beat->Loop());
  EXPECT_FLOAT_EQ(beat->TrackTime(), 0);
  // Only the new entry's "start" may appear: the replaced entry, 0.6 into its lap, reports nothing
  // more.
  EXPECT_EQ(Step(0.1f), Steps{"start"});

  TrackEntry* again = state.SetAnimation(0, "beat", false);
  EXPECT_FLOAT_EQ(again->TrackTime(), 0) << "setting the same animation restarts it";
  // Asking for an unused or a negative track yields null, so callers can query without a range
  // check.
  EXPECT_EQ(state.GetCurrent(1), nullptr);
  EXPECT_EQ(state.GetCurrent(-1), nullptr);
}

TEST_F(Notices, UnknownAnimationLogsAndLeavesTheTrackAlone) {
  TrackEntry* wave = state.SetAnimation(0, "wave", true);
  eng::LogCapture log;
  EXPECT_EQ(state.SetAnimation(0, "dance", true), nullptr);
  EXPECT_EQ(state.AddAnimation(0, "dance", true, 0), nullptr);
  EXPECT_EQ(state.SetAnimation(-1, "wave", true), nullptr);
  // The bound is exclusive: kMaxTracks itself is refused, just as -1 is.
  EXPECT_EQ(state.SetAnimation(AnimationState::kMaxTracks, "wave", true), nullptr);
  EXPECT_EQ(state.GetCurrent(0), wave);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "skeleton \"figure\": no animation named \"dance\""));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "skeleton \"figure\": no track -1"));
}

TEST_F(Notices, QueuedEntryStartsWhenThePreviousEndsAndCarriesTheRestOfTheStep) {
  state.SetAnimation(0, "beat", false);
  // A delay of 0 means "when the previous entry ends", not "now", so "beat" is still current on
  // the next check.
  TrackEntry* wave = state.AddAnimation(0, "wave", true, 0);
  ASSERT_NE(wave, nullptr);
  EXPECT_NE(state.GetCurrent(0), wave);
  EXPECT_EQ(Step(0.75f), (Steps{"start", "mid"}));
  // The step runs from 0.75 to 1.25, but "beat" ends at 1. The 0.25 left over goes to "wave", so a
  // queue loses no time at the hand-over.
  EXPECT_EQ(Step(0.5f), (Steps{"end", "complete:beat"}));
  EXPECT_EQ(state.GetCurrent(0), wave);
  EXPECT_NEAR(wave->TrackTime(), 0.25f, 1e-6f);

  // "wave" is at 0.25 here and the hand-over is due when it reaches 0.5: 0.45 after the first
  // update is too early, 0.55 after the second is past it.
  TrackEntry* beat = state.AddAnimation(0, "beat", false, 0.5f);
  state.Update(0.2f);
  EXPECT_EQ(state.GetCurrent(0), wave) << "a positive delay counts from the previous entry's start";
  state.Update(0.1f);
  EXPECT_EQ(state.GetCurrent(0), beat);
}

TEST_F(Notices, AddAnimationOnAnEmptyTrackStartsAtOnce) {
  // With no previous entry to count from, the delay of 3 has no effect and the entry is current
  // before any update.
  TrackEntry* entry = state.AddAnimation(2, "beat", false, 3);
  EXPECT_EQ(state.GetCurrent(2), entry);
}

TEST_F(Notices, ListenerMaySetAnotherAnimationWhileItsEntryIsReported) {
  // This listener joins the fixture's own, which goes on recording. It replaces the entry while
  // that entry's notices are being delivered, so the entry must outlive its place on the track.
  state.OnEvent(owner, [this](TrackEntry& entry, const SkeletonEvent& e) {
    if (e.name == "mid") state.SetAnimation(0, "wave", false);
    EXPECT_EQ(entry.Animation().Name(), "beat") << "the replaced entry stays readable for its own notices";
  });
  state.SetAnimation(0, "beat", false);
  EXPECT_EQ(Step(2), (Steps{"start", "mid", "end", "complete:beat"}))
      << "notices already crossed in this step are still delivered";
  EXPECT_EQ(state.GetCurrent(0)->Animation().Name(), "wave");
}

TEST_F(Notices, ListenersOfDestroyedOwnersAreSkippedAndRemovedOnesStop) {
  eng::GameObject& gone = scene.CreateGameObject("gone");
  int goneCalls = 0, removedCalls = 0, lateCalls = 0;
  state.OnEvent(gone, [&](TrackEntry&, const SkeletonEvent&) { ++goneCalls; });
  // The id returned at registration is the only handle for taking a single listener off again.
  AnimationState::ListenerId removed =
      state.OnEvent(owner, [&](TrackEntry&, const SkeletonEvent&) { ++removedCalls; });
  // Added during a dispatch: first called on the next one.
  state.OnEvent(owner, [&](TrackEntry&, const SkeletonEvent& e) {
    if (e.name == "start")
      state.OnEvent(owner, [&](TrackEntry&, const SkeletonEvent&) { ++lateCalls; });
  });
  scene.Destroy(gone);
  // No frame is ticked in this test, so the destruction is carried out by hand before the first
  // dispatch.
  scene.FlushDestroyed();
  state.RemoveListener(removed);
  AnimationState other(data);
  // An id belongs to the state that issued it. If this call removed a listener of ours by mistake,
  // the recorded steps below could come back empty.
  state.RemoveListener(other.OnEvent(owner, [](TrackEntry&, const SkeletonEvent&) {}));  // not one of ours

  state.SetAnimation(0, "beat", false);
  EXPECT_EQ(Step(0.25f), Steps{"start"});
  EXPECT_EQ(lateCalls, 0);
  EXPECT_EQ(Step(0.5f), Steps{"mid"});
  // The listener added during "start" hears its first event with "mid". "start" comes once in this
  // entry, so only one such listener exists and the count is exactly 1.
  EXPECT_EQ(lateCalls, 1);
  EXPECT_EQ(goneCalls, 0);
  EXPECT_EQ(removedCalls, 0);
}

TEST_F(Notices, EventsCarryTheirValues) {
  int value = 0;
  std::string text;
  state.OnEvent(owner, [&](TrackEntry&, const SkeletonEvent& e) {
    // The comma puts both assignments under the one condition, so no other event can overwrite
    // text.
    if (e.name == "mid") value = e.intValue, text = e.stringValue;
  });
  state.SetAnimation(0, "beat", false);
  state.Update(0.6f);
  EXPECT_EQ(value, 7);
  EXPECT_EQ(text, "x");
}

TEST(AnimationStateZeroLength, FiresItsEventsAndCompletesOnTheFirstStepOnly) {
  // The event has no time and the animation no keys or duration, so both the event and the end lie
  // at 0.
  auto data = eng::SkeletonData::Parse(R"({"animations": {"pose": {"events": [{"name": "on"}]}}})", "pose");
  ASSERT_NE(data, nullptr);
  eng::Scene scene;
  eng::GameObject& owner = scene.CreateGameObject("owner");
  AnimationState state(data);
  std::vector<std::string> seen;
  state.OnEvent(owner, [&](TrackEntry&, const SkeletonEvent& e) { seen.push_back(e.name); });
  state.OnComplete(owner, [&](TrackEntry&) { seen.push_back("complete"); });
  // Looping is on deliberately: a lap of length 0 could wrap without end, so the entry must
  // complete once and then stay silent.
  state.SetAnimation(0, "pose", true);
  state.Update(0.1f);
  state.Update(0.1f);
  EXPECT_EQ(seen, (std::vector<std::string>{"on", "complete"}));
}

}  // namespace
