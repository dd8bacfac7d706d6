/*
 * Drives the tween animation component through a real scene: a test attaches configured
 * components, starts them by id, directly or by autoPlay, and steps frames of 0.25 s to compare
 * values at known fractions of the duration. Restarting reads the object's current value as the
 * start, so the order of plays matters to the expected numbers. The later tests cover reduced
 * motion, authoring mistakes that only log, and reading the fields from JSON.
 */
#include "engine/tween/tween_animation.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/log.h"
#include "engine/tween/motion.h"
#include "tween/tween_fixture.h"

namespace {

using eng::TweenAnimation;
using eng::TweenAnimationType;
using eng::Vector3;
using tween_test::Faded;
using tween_test::TweenTest;

// Linear easing keeps the expected values simple fractions: with the default duration of 1, each
// 0.25 s tick adds a quarter of the way. The fields are set after the component is added, so the
// caller must finish configuring before the first tick.
TweenAnimation& AddAnimation(eng::GameObject& go, std::string id, TweenAnimationType type,
                             Vector3 end, float duration = 1) {
  TweenAnimation& a = go.AddComponent<TweenAnimation>();
  a.id = std::move(id);
  a.animationType = type;
  a.endValue = end;
  a.duration = duration;
  a.easeType = eng::Ease::Linear;
  return a;
}

TEST_F(TweenTest, RestartByIdPlaysOnlyThatIdFromTheCurrentValue) {
  eng::GameObject& button = Make("button");
  AddAnimation(button, "Out", TweenAnimationType::Scale, {1, 1, 1});
  AddAnimation(button, "In", TweenAnimationType::Scale, {0, 0, 0});
  button.transform().SetLocalScale({0, 0, 0});
  Tick(3);
  EXPECT_EQ(button.transform().localScale(), Vector3(0, 0, 0))
      << "no autoPlay: waits for a restart";

  // The return value counts the animations started, so 1 shows that "In" on the same object stayed
  // idle. Both drive the scale, and would otherwise compete for it.
  EXPECT_EQ(TweenAnimation::Restart(button, "Out"), 1);
  Tick(2);
  EXPECT_FLOAT_EQ(button.transform().localScale().x, 0.5f);
  Tick(2);
  EXPECT_EQ(button.transform().localScale(), Vector3(1, 1, 1));
  EXPECT_EQ(TweenAnimation::Restart(button, "In"), 1);
  Tick();
  // "In" starts from the scale of 1 that "Out" left, so a quarter of the way to 0 is 0.75.
  EXPECT_FLOAT_EQ(button.transform().localScale().x, 0.75f);
}

TEST_F(TweenTest, RestartKillsThePreviousPlayWithoutCompletingIt) {
  eng::GameObject& go = Make();
  TweenAnimation& a = AddAnimation(go, "Display", TweenAnimationType::LocalMove, {4, 0, 0});
  a.Restart();
  Tick(2);
  a.Restart();  // from x = 2, over a full second again
  // One live tween means the first play was replaced, not joined by a second.
  EXPECT_EQ(Manager().Count(), 1u);
  Tick();
  // The second play covers 2 to 4, so a quarter of it adds 0.5. Had the first been completed on
  // restart, x would already be 4.
  EXPECT_FLOAT_EQ(go.transform().localPosition().x, 2.5f);
}

TEST_F(TweenTest, AutoPlayStartsWithTheComponentAfterItsDelay) {
  eng::GameObject& go = Make();
  TweenAnimation& a = AddAnimation(go, "Spin", TweenAnimationType::Rotate, {90, 0, 0}, 0.5f);
  a.autoPlay = true;
  a.delay = 0.25f;
  // Four frames cover 1 s, against 0.75 s of delay plus duration, which leaves one frame for the
  // component to start.
  Tick(4);
  EXPECT_FLOAT_EQ(go.transform().rotation(), 90);
}

TEST_F(TweenTest, FadeAnimationDrivesTheObjectsAlphaTarget) {
  eng::GameObject& go = Make();
  Faded& faded = go.AddComponent<Faded>();
  AddAnimation(go, "Show", TweenAnimationType::Fade, {0, 0, 0});
  TweenAnimation::Restart(go, "Show");
  Tick(2);
  EXPECT_FLOAT_EQ(faded.alpha, 0.5f);
}

TEST_F(TweenTest, ReducedMotionCutsMovesScalesAndTurnsToTheirEndButFadesStillRun) {
  // The source is global rather than part of the scene, so it has to be cleared at the end or
  // later tests would run with reduced motion too.
  eng::Motion::SetReducedSource([] { return true; });
  eng::GameObject& go = Make();
  Faded& faded = go.AddComponent<Faded>();
  AddAnimation(go, "Show", TweenAnimationType::Move, {2, 0, 0});
  AddAnimation(go, "Show", TweenAnimationType::Scale, {3, 3, 3});
  AddAnimation(go, "Show", TweenAnimationType::Rotate, {90, 0, 0});
  AddAnimation(go, "Show", TweenAnimationType::Fade, {0, 0, 0});
  // All four animations share the id, so one call starts them together. Half a second later the
  // first three are already at their ends, while the fade is only half done.
  TweenAnimation::Restart(go, "Show");
  Tick(2);
  EXPECT_EQ(go.transform().position(), (Vector3{2, 0, 0}));
  EXPECT_EQ(go.transform().localScale(), (Vector3{3, 3, 3}));
  EXPECT_FLOAT_EQ(go.transform().rotation(), 90);
  EXPECT_FLOAT_EQ(faded.alpha, 0.5f) << "a fade is not motion";
  eng::Motion::SetReducedSource({});
}

TEST_F(TweenTest, AuthoringSlipsAreLoggedAndPlayNothing) {
  eng::LogCapture log;
  eng::GameObject& go = Make("panel");
  AddAnimation(go, "Show", TweenAnimationType::Fade, {0, 0, 0});
  EXPECT_EQ(TweenAnimation::Restart(go, "Hide"), 0);
  EXPECT_TRUE(
      log.Contains(eng::LogLevel::Warning, "tween: \"panel\" has no tween animation \"Hide\""));
  // The id exists here, so the lookup succeeds and the failure comes from the object having no
  // component with an alpha.
  TweenAnimation::Restart(go, "Show");
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error,
                           "tween: \"panel\" has no alpha target for its fade \"Show\""));
  EXPECT_EQ(Manager().Count(), 0u);
}

// Collects read failures; tween animations have no references to defer.
class ReadContext : public eng::FieldReadContext {
 public:
  void Fail(std::string_view message) override { failures += std::string(message) + ";"; }
  void DeferReference(const nlohmann::json&,
                      std::function<eng::Object*(eng::GameObject&, const eng::ComponentType*)>,
                      std::function<void(eng::Object*)>) override {}
  void PushPath(std::string_view) override {}
  void PopPath() override {}
  std::string failures;
};

TEST_F(TweenTest, AuthoredFieldsReadByTheirTemplateNames) {
  TweenAnimation& a = Make().AddComponent<TweenAnimation>();
  const auto json = nlohmann::json::parse(R"({"id": "Display", "animationType": "Scale",
      "endValue": [1, 1, 1], "duration": 0.3, "delay": 0.1, "easeType": "OutBack",
      "autoPlay": true})");
  ReadContext ctx;
  // The collected failures are printed only if the read fails, after ReadObject has filled them
  // in.
  EXPECT_TRUE(eng::FieldTableOf<TweenAnimation>().ReadObject(json, &a, ctx)) << ctx.failures;
  EXPECT_EQ(a.id, "Display");
  EXPECT_EQ(a.animationType, TweenAnimationType::Scale);
  EXPECT_EQ(a.endValue, Vector3(1, 1, 1));
  EXPECT_FLOAT_EQ(a.duration, 0.3f);
  EXPECT_FLOAT_EQ(a.delay, 0.1f);
  EXPECT_EQ(a.easeType, eng::Ease::OutBack);
  EXPECT_TRUE(a.autoPlay);
}

}  // namespace
