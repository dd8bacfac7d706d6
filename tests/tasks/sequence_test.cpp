/*
 * Runs coroutine sequences in a scene that is ticked by hand, and checks on which frame each wait
 * ends and when a coroutine's memory is freed. The bodies append to a shared trace or set a shared
 * value, and tests compare these with exact frame numbers; FrameProbe counts the frames alive.
 * Bodies take their data by value or as shared pointers because they go on after the call that
 * made them has returned. Time and the probe count are global, so the fixture resets them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/tasks/sequence_runner.h"

namespace {

using eng::Sequence;

// Has no behaviour; it is only the component a sequence belongs to.
class Host : public eng::Component {};

// Counts live coroutine frames: a body holds one on its stack, so the count drops only when
// the frame is destroyed.
struct FrameProbe {
  // One count for the whole program, set to 0 in SetUp so that a failed test does not spoil the
  // next.
  static inline int alive = 0;
  FrameProbe() { ++alive; }
  ~FrameProbe() { --alive; }
  FrameProbe(const FrameProbe&) = delete;
  FrameProbe& operator=(const FrameProbe&) = delete;
};

using Trace = std::shared_ptr<std::vector<std::string>>;

// Records "<name>:<frame>" before its first wait and after each of `frames` next-frame waits.
Sequence CountFrames(eng::Scene* scene, Trace trace, std::string name, int frames) {
  // Lives in the coroutine frame from the first step to the end of the body, across every wait.
  FrameProbe probe;
  trace->push_back(name + ":" + std::to_string(scene->FrameCount()));
  // With frames at 2 the trace gets three entries, one before the loop and one after each wait.
  for (int i = 0; i < frames; ++i) {
    co_await eng::NextFrame();
    trace->push_back(name + ":" + std::to_string(scene->FrameCount()));
  }
}

// doneAt starts at -1 in the tests, a number the scene's frame count does not give, so it means
// the wait has not ended.
Sequence WaitThenMark(float seconds, std::shared_ptr<int64_t> doneAt, eng::Scene* scene) {
  FrameProbe probe;
  co_await eng::WaitSeconds(seconds);
  *doneAt = scene->FrameCount();
}

// Cannot finish by itself, so its probe goes away only when something destroys the frame.
Sequence Forever() {
  FrameProbe probe;
  while (true) co_await eng::NextFrame();
}

class Sequences : public ::testing::Test {
 protected:
  void SetUp() override {
    // The time scale is global too; a test that stops time would otherwise hold up the waits of
    // the next one.
    eng::Time::Reset();
    FrameProbe::alive = 0;
  }
  void TearDown() override { eng::Time::Reset(); }
  void Tick(int frames = 1, float step = 1 / 60.f) {
    for (int i = 0; i < frames; ++i) scene.Tick(step);
  }
  Host& MakeHost(const std::string& name = "host") {
    return scene.CreateGameObject(name).AddComponent<Host>();
  }
  eng::SequenceRunner& Runner() { return scene.Service<eng::SequenceRunner>(); }

  // Sequences hold copies of this pointer, so the list lasts as long as anything can still write
  // to it.
  Trace trace = std::make_shared<std::vector<std::string>>();
  eng::Scene scene;
};

// ---- timing ----

TEST_F(Sequences, FirstStepRunsInsideStartThenOnceEachFrame) {
  // The scene has not ticked yet, so the first step records frame 0. Ticks 1 and 2 add a:1 and
  // a:2, which ends the body, and tick 3 adds nothing.
  Host& host = MakeHost();
  eng::SequenceHandle h = eng::StartSequence(host, CountFrames(&scene, trace, "a", 2));
  EXPECT_EQ(*trace, (std::vector<std::string>{"a:0"}));
  EXPECT_TRUE(h.IsRunning());
  Tick(3);
  EXPECT_EQ(*trace, (std::vector<std::string>{"a:0", "a:1", "a:2"}));
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(FrameProbe::alive, 0) << "a finished sequence's frame is freed";
}

class StartsInUpdate : public eng::Component {
 public:
  Trace trace;
  void Update() override {
    // Starts a single sequence, on the first Update. FrameCount is already 1 there, so the first
    // entry is u:1.
    if (!m_started) eng::StartSequence(*this, CountFrames(&gameObject().scene(), trace, "u", 1));
    m_started = true;
  }

 private:
  bool m_started = false;
};

TEST_F(Sequences, NextFrameAwaitedDuringUpdateResumesOnTheFollowingFrame) {
  scene.CreateGameObject("starter").AddComponent<StartsInUpdate>().trace = trace;
  // The wait begins during frame 1, before that frame is over. Resuming within the same frame
  // would give u:1 twice.
  Tick(2);
  EXPECT_EQ(*trace, (std::vector<std::string>{"u:1", "u:2"}));
}

// One wait: its length in seconds, the length of each tick before scaling, and the scale applied
// to it.
struct WaitCase {
  float seconds;
  float step;
  float timeScale;
  int64_t frame;  // the frame that ends the wait
};

class WaitSecondsTiming : public Sequences, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitSecondsTiming, EndsOnFirstFrameWhenScaledTimeHasPassed) {
  const WaitCase c = GetParam();
  eng::Time::SetTimeScale(c.timeScale);
  auto doneAt = std::make_shared<int64_t>(-1);
  eng::StartSequence(MakeHost(), WaitThenMark(c.seconds, doneAt, &scene));
  // Stops one frame short and checks after each tick, so a wait that ends early is caught as well
  // as one that ends late.
  for (int64_t f = 1; f < c.frame; ++f) {
    scene.Tick(c.step);
    ASSERT_EQ(*doneAt, -1) << "ended early, at frame " << f;
  }
  scene.Tick(c.step);
  EXPECT_EQ(*doneAt, c.frame);
}

// The wait of 0.25 at 0.1 a frame has passed 0.2 after two frames and 0.3 after three, so it ends
// on frame 3. At half speed a tick of 0.1 counts as 0.05, so one second takes 20 frames. Zero and
// negative waits still take one frame, even with time stopped.
INSTANTIATE_TEST_SUITE_P(Steps, WaitSecondsTiming,
                         ::testing::Values(WaitCase{1, 1 / 60.f, 1, 60},
                                           WaitCase{1, 1 / 50.f, 1, 50},  // float sum falls short
                                           WaitCase{0.25f, 0.1f, 1, 3}, WaitCase{0, 1 / 60.f, 1, 1},
                                           WaitCase{-2, 1 / 60.f, 1, 1},
                                           WaitCase{0, 1 / 60.f, 0, 1},
                                           WaitCase{1, 0.1f, 0.5f, 20}));

TEST_F(Sequences, WaitSecondsHoldsWhileTimeIsStopped) {
  eng::Time::SetTimeScale(0);
  auto doneAt = std::make_shared<int64_t>(-1);
  eng::StartSequence(MakeHost(), WaitThenMark(0.1f, doneAt, &scene));
  // At scale 0 these 100 frames add nothing to the wait. The next 6 add 6/60 = 0.1 seconds, so it
  // ends on frame 106.
  Tick(100);
  EXPECT_EQ(*doneAt, -1);
  eng::Time::SetTimeScale(1);
  Tick(6, 1 / 60.f);
  EXPECT_EQ(*doneAt, 106);
}

// Records "draw" in the Draw phase, to see which side of drawing a sequence resumes on.
class DrawProbe final : public eng::SceneService {
 public:
  // The phase places Step among the parts of a frame, and the order of "draw" and "end" in the
  // trace then shows where the wait resumes.
  static constexpr eng::FramePhase kPhase = eng::FramePhase::Draw;
  explicit DrawProbe(eng::Scene&) {}
  void Step() override { trace->push_back("draw"); }
  Trace trace;
};

Sequence EveryEndOfFrame(Trace trace, int times) {
  for (int i = 0; i < times; ++i) {
    co_await eng::EndOfFrame();
    trace->push_back("end");
  }
}

TEST_F(Sequences, EndOfFrameResumesAfterDrawingOncePerFrame) {
  scene.Service<DrawProbe>().trace = trace;
  // Asks for three waits but gets two ticks, so the third is still pending when the trace is
  // compared.
  eng::StartSequence(MakeHost(), EveryEndOfFrame(trace, 3));
  Tick(2);
  EXPECT_EQ(*trace, (std::vector<std::string>{"draw", "end", "draw", "end"}));
}

Sequence UntilFlag(std::shared_ptr<bool> flag, std::shared_ptr<int> checks, Trace trace,
                   eng::Scene* scene) {
  // Counts its own calls, which shows how often the runner tests the condition. It holds the
  // shared pointers by value, so it depends on no local of the test.
  auto raised = [flag, checks] {
    ++*checks;
    return *flag;
  };
  co_await eng::WaitUntil(raised);
  trace->push_back("until:" + std::to_string(scene->FrameCount()));
}

TEST_F(Sequences, WaitUntilTestsOncePerFrameFromTheNextFrame) {
  auto flag = std::make_shared<bool>(false);
  auto checks = std::make_shared<int>(0);
  eng::StartSequence(MakeHost(), UntilFlag(flag, checks, trace, &scene));
  EXPECT_EQ(*checks, 0) << "not tested inside Start";
  // Frames 1 to 3 test the flag and find it down. Frame 4 finds it raised and resumes the body;
  // frame 5 tests nothing, so the count stays at 4.
  Tick(3);
  EXPECT_EQ(*checks, 3);
  *flag = true;
  Tick(2);
  EXPECT_EQ(*checks, 4);
  EXPECT_EQ(*trace, (std::vector<std::string>{"until:4"}));
}

// Awaits another sequence in the middle of its body; while that runs, two frames are alive, each
// with its own probe.
Sequence Outer(eng::Scene* scene, Trace trace) {
  FrameProbe probe;
  trace->push_back("outer:" + std::to_string(scene->FrameCount()));
  co_await CountFrames(scene, trace, "inner", 2);
  trace->push_back("outer:" + std::to_string(scene->FrameCount()));
  co_await eng::NextFrame();
  trace->push_back("outer:" + std::to_string(scene->FrameCount()));
}

TEST_F(Sequences, AwaitedSequenceRunsNestedAndTheOuterGoesOnInTheSameFrame) {
  eng::StartSequence(MakeHost(), Outer(&scene, trace));
  EXPECT_EQ(*trace, (std::vector<std::string>{"outer:0", "inner:0"}));
  // In frame 2 the inner sequence ends and the outer goes on at once, giving inner:2 and then
  // outer:2. Its own wait takes it to frame 3.
  Tick(3);
  EXPECT_EQ(*trace, (std::vector<std::string>{"outer:0", "inner:0", "inner:1", "inner:2", "outer:2",
                                              "outer:3"}));
  EXPECT_EQ(FrameProbe::alive, 0);
}

// ---- ownership: the sequence ends with its host, and its frame is freed ----

TEST_F(Sequences, HostDestroyedEndsWithoutResumingAndFreesTheFrame) {
  Host& host = MakeHost();
  eng::SequenceHandle h = eng::StartSequence(host, CountFrames(&scene, trace, "a", 10));
  eng::StartSequence(host, Outer(&scene, trace));  // nested frames go too
  Tick();
  trace->clear();
  // Destroyed between two ticks: the handle must report the end right away, while the frames are
  // checked only after the next tick.
  eng::Destroy(host.gameObject());
  EXPECT_FALSE(h.IsRunning()) << "ended from the Destroy call on";
  Tick();
  EXPECT_TRUE(trace->empty()) << "not resumed in the frame of the Destroy";
  EXPECT_EQ(FrameProbe::alive, 0);
  EXPECT_EQ(Runner().Count(), 0u);
}

TEST_F(Sequences, HostComponentDestroyedAloneEndsIt) {
  Host& host = MakeHost();
  eng::StartSequence(host, Forever());
  // Destroys the component alone; its game object stays, and the sequence must still end.
  eng::Destroy(host);
  Tick();
  EXPECT_EQ(FrameProbe::alive, 0);
}

TEST_F(Sequences, DeactivationEndsItEvenWhenReactivatedBeforeTheNextStep) {
  Host& host = MakeHost("parent");
  Host& child = scene.CreateGameObject("child", &host.transform()).AddComponent<Host>();
  eng::SequenceHandle onParent = eng::StartSequence(host, CountFrames(&scene, trace, "p", 10));
  eng::SequenceHandle onChild = eng::StartSequence(child, CountFrames(&scene, trace, "c", 10));
  // Off and on again between two ticks, so the object looks unchanged at the next step. Only
  // something noted at the deactivation itself can end the sequences.
  host.gameObject().SetActive(false);
  host.gameObject().SetActive(true);
  Tick();
  EXPECT_EQ(*trace, (std::vector<std::string>{"p:0", "c:0"}));
  EXPECT_FALSE(onParent.IsRunning());
  EXPECT_FALSE(onChild.IsRunning()) << "a child deactivated with its parent";
  EXPECT_EQ(FrameProbe::alive, 0);
}

TEST_F(Sequences, DisabledHostComponentKeepsItsSequences) {
  Host& host = MakeHost();
  eng::SequenceHandle h = eng::StartSequence(host, Forever());
  // Disabling a component is not deactivating its object, and only the latter ends sequences.
  host.SetEnabled(false);
  Tick(2);
  EXPECT_TRUE(h.IsRunning());
}

TEST_F(Sequences, StopFreesTheFrameAtOnceAndLeavesOthersRunning) {
  Host& a = MakeHost("a");
  Host& b = MakeHost("b");
  eng::SequenceHandle first = eng::StartSequence(a, Forever());
  eng::SequenceHandle second = eng::StartSequence(a, Forever());
  eng::SequenceHandle other = eng::StartSequence(b, Forever());
  // Three frames are alive here. Stopping one leaves 2 and stopping the rest on a leaves 1, both
  // checked with no tick between, so the frame is not merely marked for later.
  eng::StopSequence(first);
  EXPECT_EQ(FrameProbe::alive, 2);
  EXPECT_FALSE(first.IsRunning());
  eng::StopAllSequences(a);
  EXPECT_EQ(FrameProbe::alive, 1);
  EXPECT_FALSE(second.IsRunning());
  EXPECT_TRUE(other.IsRunning());
  eng::StopSequence(first);  // again: harmless
  eng::StopSequence(eng::SequenceHandle{});
  Tick();
  EXPECT_TRUE(other.IsRunning());
}

TEST_F(Sequences, SceneTornDownFreesEveryFrame) {
  {
    eng::Scene local;
    Host& host = local.CreateGameObject("host").AddComponent<Host>();
    eng::StartSequence(host, Forever());
    eng::StartSequence(host, Outer(&local, trace));
    auto doneAt = std::make_shared<int64_t>(-1);
    eng::StartSequence(host, WaitThenMark(5, doneAt, &local));
    local.Tick(0.1f);
    // One frame each for Forever and WaitThenMark and two for Outer with its inner sequence, which
    // still waits after a single tick.
    EXPECT_EQ(FrameProbe::alive, 4);
  }
  EXPECT_EQ(FrameProbe::alive, 0);
}

TEST_F(Sequences, InactiveHostIsRefusedWithAnErrorAndTheBodyNeverRuns) {
  eng::LogCapture log;
  Host& host = MakeHost("sleeper");
  host.gameObject().SetActive(false);
  eng::SequenceHandle h = eng::StartSequence(host, CountFrames(&scene, trace, "a", 1));
  EXPECT_TRUE(h.IsNull());
  EXPECT_TRUE(trace->empty());
  // The probe is made inside the body, so 0 shows that the body was not entered.
  EXPECT_EQ(FrameProbe::alive, 0);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error,
                           "sequences: cannot start a sequence on \"sleeper\": the object is "
                           "inactive or destroyed"));
}

Sequence StopsItself(std::shared_ptr<eng::SequenceHandle> self, Trace trace) {
  FrameProbe probe;
  // Waits before using self, because the test fills that handle only after StartSequence returns,
  // and the first step runs inside that call.
  co_await eng::NextFrame();
  eng::StopSequence(*self);
  trace->push_back("after stop");  // runs: a body is never cut off between waits
  co_await eng::NextFrame();
  trace->push_back("resumed");
}

TEST_F(Sequences, StoppedFromItsOwnBodyEndsAtItsNextWait) {
  auto self = std::make_shared<eng::SequenceHandle>();
  *self = eng::StartSequence(MakeHost(), StopsItself(self, trace));
  // The first tick runs the body past its own stop to the second wait. The later ticks must not
  // bring it back, so "resumed" stays out of the trace.
  Tick(3);
  EXPECT_EQ(*trace, (std::vector<std::string>{"after stop"}));
  EXPECT_EQ(FrameProbe::alive, 0);
}

Sequence Throws() {
  FrameProbe probe;
  // Waiting first makes the exception come out during a tick and not inside StartSequence.
  co_await eng::NextFrame();
  throw std::runtime_error("boom");
}

TEST_F(Sequences, ExceptionIsLoggedAndEndsTheChain) {
  eng::LogCapture log;
  eng::StartSequence(MakeHost(), Throws());
  Tick(2);
  EXPECT_EQ(FrameProbe::alive, 0);
  EXPECT_TRUE(
      log.Contains(eng::LogLevel::Error, "sequences: a sequence threw and was ended: boom"));
}

// ---- walk rule when a step starts or stops other sequences ----

Sequence StartsAnother(eng::Handle<Host> host, eng::Scene* scene, Trace trace) {
  co_await eng::NextFrame();
  trace->push_back("starter:" + std::to_string(scene->FrameCount()));
  // A handle is looked up anew after the wait, since the host may have been destroyed meanwhile;
  // Get then gives null.
  if (Host* h = host.Get()) eng::StartSequence(*h, CountFrames(scene, trace, "new", 1));
}

TEST_F(Sequences, SequenceStartedDuringAStepHasItsFirstStepNowAndTheNextOnTheNextFrame) {
  Host& host = MakeHost();
  eng::StartSequence(host, StartsAnother(&host, &scene, trace));
  // In frame 1 the new sequence takes its first step inside the starter's. It must not be stepped
  // again in that frame, which would record new:1 twice.
  Tick(2);
  EXPECT_EQ(*trace, (std::vector<std::string>{"starter:1", "new:1", "new:2"}));
}

Sequence StopsLater(std::shared_ptr<eng::SequenceHandle> victim, Trace trace) {
  co_await eng::NextFrame();
  trace->push_back("stopper");
  // Reads the victim's handle a frame after starting, by when the test has filled it in.
  eng::StopSequence(*victim);
}

TEST_F(Sequences, SequenceStoppedByAnEarlierStepDoesNotRunThatFrame) {
  Host& host = MakeHost();
  auto victim = std::make_shared<eng::SequenceHandle>();
  // Started first, so it is stepped before the victim in frame 1. The victim's wait is due in that
  // same frame, yet victim:1 must not appear.
  eng::StartSequence(host, StopsLater(victim, trace));
  *victim = eng::StartSequence(host, CountFrames(&scene, trace, "victim", 5));
  Tick(2);
  EXPECT_EQ(*trace, (std::vector<std::string>{"victim:0", "stopper"}));
  EXPECT_EQ(FrameProbe::alive, 0);
}

}  // namespace
