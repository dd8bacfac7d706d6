/*
 * Tests the tween engine through its public calls: a test creates tweens, steps the fixture's
 * scene in 0.25 s frames, and checks the driven values, the callbacks and how many tweens the
 * manager still holds. A tween made between frames advances on the next one, while a tween made
 * inside a frame waits for the following one. The groups go from advancing, through killing and
 * target lifetime, to delayed calls. The last two tests avoid the fixture because they need
 * control over whether a scene exists.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/log.h"
#include "tween/tween_fixture.h"

namespace {

using eng::Ease;
using eng::Vector3;
using tween_test::Faded;
using tween_test::TweenTest;

// ---- advancing ----

TEST_F(TweenTest, MoveAdvancesOncePerFrameOnScaledTimeAndEndsExactly) {
  eng::Transform& t = Make().transform();
  int completed = 0;
  eng::DoMove(t, {8, 4, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
  EXPECT_EQ(t.position(), Vector3(0, 0, 0)) << "nothing happens inside the call";
  Tick();
  EXPECT_FLOAT_EQ(t.position().x, 2);
  EXPECT_FLOAT_EQ(t.position().y, 1);
  eng::Time::SetTimeScale(2);
  Tick();
  // At time scale 2 the 0.25 s step counts as 0.5 s, so progress goes from 0.25 to 0.75, and 0.75
  // of 8 is 6.
  EXPECT_FLOAT_EQ(t.position().x, 6);
  // These frames run well past the end, which checks that the value stops at the target and that
  // completion isn't repeated.
  Tick(3);
  EXPECT_EQ(t.position(), Vector3(8, 4, 0));
  EXPECT_EQ(completed, 1) << "completion runs once";
  EXPECT_EQ(Manager().Count(), 0u);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  eng::Transform& t = Make().transform();
  eng::DoMoveX(t, 10, 1);
  Tick(2);  // half way
  // OutQuad at 0.5 is 0.75, giving 7.5 of 10. A linear default would give 5.
  EXPECT_FLOAT_EQ(t.position().x, 7.5f);
}

class MovesInUpdate : public eng::Component {
 public:
  void Update() override {
    // The flag limits this to one tween. Without it each Update would add another on the same
    // position.
    if (!m_made) eng::DoMoveX(transform(), 10, 1).SetEase(Ease::Linear);
    m_made = true;
  }

 private:
  bool m_made = false;
};

TEST_F(TweenTest, TweenMadeDuringAFrameFirstAdvancesOnTheNext) {
  eng::GameObject& go = Make();
  go.AddComponent<MovesInUpdate>();
  Tick();
  // The tween was made during this frame's Update, so it has not moved yet. The next frame takes
  // it a quarter of the way to 10.
  EXPECT_FLOAT_EQ(go.transform().position().x, 0);
  Tick();
  EXPECT_FLOAT_EQ(go.transform().position().x, 2.5f);
}

TEST_F(TweenTest, DelayWaitsThenStartsFromTheValueAtThatMoment) {
  eng::Transform& t = Make().transform();
  eng::DoScale(t, 3.0f, 1).SetEase(Ease::Linear).SetDelay(0.5f);
  Tick();
  EXPECT_EQ(t.localScale(), Vector3::One());
  t.SetLocalScale({2, 2, 2});  // changed by someone else during the delay
  Tick();                      // the delay is over: starts here, at progress 0
  EXPECT_EQ(t.localScale(), Vector3(2, 2, 2));
  Tick();
  // A quarter of the way from 2 to 3. If the start had been read when the tween was made, the
  // scale would be 1.5 here.
  EXPECT_FLOAT_EQ(t.localScale().x, 2.25f);
  Tick(3);
  EXPECT_EQ(t.localScale(), Vector3(3, 3, 3));
}

TEST_F(TweenTest, ValueTweensOfEachTypeAndACustomCurve) {
  float f = 0;
  Vector3 v;
  eng::Color c{0, 0, 0, 0};
  eng::Tween::To([&] { return f; }, [&](float x) { f = x; }, 4.0f, 1).SetEase(Ease::Linear);
  // The custom curve gives 0.5³ = 0.125 half way, and 0.125 of 8 is the 1 expected below.
  eng::Tween::To([&] { return v; }, [&](Vector3 x) { v = x; }, Vector3(0, 8, 0), 1)
      .SetEase([](float t) { return t * t * t; });
  eng::Tween::To([&] { return c; }, [&](eng::Color x) { c = x; }, eng::Color{1, 1, 1, 1}, 1)
      .SetEase(Ease::Linear);
  Tick(2);
  EXPECT_FLOAT_EQ(f, 2);
  EXPECT_FLOAT_EQ(v.y, 1);
  EXPECT_EQ(c, (eng::Color{0.5f, 0.5f, 0.5f, 0.5f}));
}

TEST_F(TweenTest, ZeroDurationJumpsToTheEndOnTheNextFrame) {
  eng::Transform& t = Make().transform();
  bool done = false;
  eng::DoRotate(t, 90, 0).OnComplete([&] { done = true; });
  EXPECT_FALSE(done);
  Tick();
  EXPECT_FLOAT_EQ(t.rotation(), 90);
  EXPECT_TRUE(done);
}

TEST_F(TweenTest, MissingGetterOrSetterIsAnErrorAndMakesNothing) {
  eng::LogCapture log;
  eng::TweenHandle h = eng::Tween::To(
      nullptr, [](float) {}, 1.0f, 1);
  // A failed creation still returns a handle, just an empty one, so chained calls need no check by
  // the caller.
  EXPECT_FALSE(h.IsActive());
  h.SetEase(Ease::InBack).Kill();  // harmless on an empty handle
  EXPECT_TRUE(
      log.Contains(eng::LogLevel::Error, "tween: a value tween needs both a getter and a setter"));
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndKillsOnlyThatTween) {
  eng::LogCapture log;
  eng::Transform& t = Make().transform();
  // Made first, so the throw comes before the other tween's turn in the walk and would cut it
  // short if it escaped.
  eng::Tween::To([] { return 0.0f; }, [](float) { throw std::runtime_error("bad setter"); }, 1.0f,
                 1);
  eng::DoMoveX(t, 1, 0.25f);
  Tick();
  EXPECT_FLOAT_EQ(t.position().x, 1);
  // Zero for two different reasons: the throwing tween was killed, and the move finished its 0.25
  // s in this one tick.
  EXPECT_EQ(Manager().Count(), 0u);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error,
                           "tween: a tween's callback threw and the tween was killed: bad setter"));
}

// ---- killing ----

struct KillCase {
  bool byTarget;
  bool complete;
};

// Adding the parameter interface to the fixture lets TEST_P use its scene and helpers. The cases
// cross two ways of killing with completing or not.
class KillTween : public TweenTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KillTween, StopsWhereItIsOrJumpsToTheEndAndCompletesOnce) {
  const KillCase c = GetParam();
  eng::Transform& t = Make().transform();
  eng::Transform& other = Make("other").transform();
  int completed = 0;
  eng::TweenHandle h = eng::DoMoveX(t, 4, 1).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
  eng::DoMoveX(other, 4, 1).SetEase(Ease::Linear);
  Tick();
  // Killing by target reports how many tweens it stopped. The count of 1 shows that the tween on
  // the other transform wasn't included.
  if (c.byTarget)
    EXPECT_EQ(eng::Tween::Kill(t, c.complete), 1);
  else
    h.Kill(c.complete);
  EXPECT_FALSE(h.IsActive());
  // One tick of the linear move reaches 1 of 4. Completing jumps to 4 within the kill call, with
  // no further frame.
  EXPECT_FLOAT_EQ(t.position().x, c.complete ? 4 : 1);
  EXPECT_EQ(completed, c.complete ? 1 : 0);
  // Long enough for the other tween to finish, and for a killed one to show itself by moving or
  // completing again.
  Tick(5);
  EXPECT_FLOAT_EQ(t.position().x, c.complete ? 4 : 1);
  EXPECT_EQ(completed, c.complete ? 1 : 0);
  EXPECT_FLOAT_EQ(other.position().x, 4) << "another target's tween is untouched";
}

INSTANTIATE_TEST_SUITE_P(Ways, KillTween,
                         ::testing::Values(KillCase{true, false}, KillCase{true, true},
                                           KillCase{false, false}, KillCase{false, true}));

TEST_F(TweenTest, CompletingATweenStillInItsDelayStartsAndEndsIt) {
  eng::Transform& t = Make().transform();
  eng::DoScale(t, 0.0f, 1).SetDelay(5);
  // No frame has run and the delay is 5 s, yet the scale must reach its end inside this call.
  EXPECT_EQ(eng::Tween::Kill(t, true), 1);
  EXPECT_EQ(t.localScale(), Vector3(0, 0, 0));
}

TEST_F(TweenTest, CallbackThatKillsALaterTweenStopsItInTheSameWalk) {
  eng::Transform& a = Make("a").transform();
  eng::Transform& b = Make("b").transform();
  // Tweens advance in the order they were made, so this one must come first: it finishes in the
  // first frame and kills the second before that has moved.
  eng::DoMoveX(a, 1, 0.25f).OnComplete([&] { eng::Tween::Kill(b); });
  eng::DoMoveX(b, 4, 1).SetEase(Ease::Linear);
  Tick(2);
  EXPECT_FLOAT_EQ(b.position().x, 0) << "killed before its turn in that frame";
}

TEST_F(TweenTest, CallbackThatStartsATweenRunsItFromTheNextFrame) {
  eng::Transform& t = Make().transform();
  eng::DoMoveX(t, 1, 0.25f).SetEase(Ease::Linear).OnComplete([&] {
    eng::DoMoveX(t, 0, 0.5f).SetEase(Ease::Linear);
  });
  Tick();
  EXPECT_FLOAT_EQ(t.position().x, 1);
  Tick();
  // The new tween goes from 1 to 0 over 0.5 s, so one frame brings it to 0.5. Had it also advanced
  // in the frame that made it, it would already be at 0.
  EXPECT_FLOAT_EQ(t.position().x, 0.5f);
}

// ---- targets ----

TEST_F(TweenTest, DestroyedTargetIsNeverTouchedAgain) {
  eng::GameObject& go = Make();
  Faded& faded = go.AddComponent<Faded>();
  int completed = 0;
  eng::DoFade(static_cast<eng::AlphaTarget&>(faded), 0, 1).OnComplete([&] { ++completed; });
  eng::DoMove(go.transform(), {5, 5, 0}, 1);  // its memory goes in the flush
  Tick();
  const int writes = Faded::writes;
  // Without this check the equalities below would also hold for a fade that never ran.
  EXPECT_GT(writes, 0);
  eng::Destroy(go);
  Tick();  // the destroy frame: killed before the flush frees it
  EXPECT_EQ(Faded::writes, writes);
  Tick(5);  // and after: nothing reads freed memory (the sanitizer build checks)
  EXPECT_EQ(Faded::writes, writes);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(Manager().Count(), 0u);
}

TEST_F(TweenTest, FadeThroughGetterAndSetterIsBoundToItsTarget) {
  eng::GameObject& go = Make();
  Faded& faded = go.AddComponent<Faded>();
  // The callbacks copy this handle, while the first argument of DoFade is what ties the tween to
  // the component's life.
  eng::Handle<Faded> h(&faded);
  eng::DoFade(
      faded, [h] { return h->alpha; }, [h](float a) { h->alpha = a; }, 0, 1)
      .SetEase(Ease::Linear);
  Tick();
  EXPECT_FLOAT_EQ(faded.alpha, 0.75f);
  eng::Destroy(faded);  // the component alone
  Tick();
  // The game object is still alive, so only the component's destruction can have ended the tween.
  EXPECT_EQ(Manager().Count(), 0u);
}

TEST_F(TweenTest, InactiveTargetKeepsTweening) {
  eng::GameObject& go = Make();
  go.SetActive(false);
  eng::DoLocalMove(go.transform(), {4, 0, 0}, 1).SetEase(Ease::Linear);
  Tick(2);
  EXPECT_FLOAT_EQ(go.transform().localPosition().x, 2);
}

// ---- delayed calls ----

TEST_F(TweenTest, DelayedCallRunsOnceAfterItsTimeAndNeverInsideTheCall) {
  std::vector<int64_t> ranAt;
  eng::Tween::DelayedCall(0.5f, [&] { ranAt.push_back(scene.FrameCount()); });
  // The sign tells the two calls apart in one list: -1 is the zero delay running in frame 1, and 2
  // is the 0.5 s delay running in frame 2. The extra frames would expose a repeat.
  eng::Tween::DelayedCall(0, [&] { ranAt.push_back(-scene.FrameCount()); });
  EXPECT_TRUE(ranAt.empty());
  Tick(4);
  EXPECT_EQ(ranAt, (std::vector<int64_t>{-1, 2}));
}

TEST_F(TweenTest, DelayedCallBoundToATargetDiesWithIt) {
  eng::GameObject& go = Make();
  bool ran = false;
  eng::Tween::DelayedCall(0.5f, [&] { ran = true; }).SetTarget(go);
  Tick();
  // Destroyed at 0.25 s, one frame before the call was due.
  eng::Destroy(go);
  Tick(4);
  EXPECT_FALSE(ran);
}

// A plain TEST, because the fixture owns a scene and would make the error impossible to reach.
TEST(TweenWithoutScene, IsAnErrorAndMakesNothing) {
  eng::LogCapture log;
  EXPECT_FALSE(eng::Tween::DelayedCall(1, [] {}).IsActive());
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "tween: there is no scene to run a tween in"));
}

TEST(TweenHandle, OutlivesItsScene) {
  // Declared outside the block so that it survives the scene. Afterwards it must report inactive
  // and accept a kill without touching the tween that is gone.
  eng::TweenHandle h;
  {
    eng::Scene scene;
    h = eng::Tween::DelayedCall(1, [] {});
    EXPECT_TRUE(h.IsActive());
  }
  EXPECT_FALSE(h.IsActive());
  h.Kill(true);
}

}  // namespace
