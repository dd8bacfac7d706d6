#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/tween/alpha_target.h"
#include "engine/tween/tween.h"

namespace tween_test {

// A drawn thing with an opacity. Counts the writes of every instance in one place that outlives
// them, so a test can see that a tween left a destroyed one alone.
class Faded : public eng::Component, public eng::AlphaTarget {
 public:
  float Alpha() const override { return alpha; }
  void SetAlpha(float a) override {
    alpha = a;
    ++writes;
  }
  float alpha = 1;
  static inline int writes = 0;
};

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Time::Reset();
    Faded::writes = 0;
  }
  void TearDown() override { eng::Time::Reset(); }
  void Tick(int frames = 1, float step = 0.25f) {
    for (int i = 0; i < frames; ++i) scene.Tick(step);
  }
  eng::GameObject& Make(const std::string& name = "obj") { return scene.CreateGameObject(name); }
  eng::TweenManager& Manager() { return scene.Service<eng::TweenManager>(); }

  eng::Scene scene;
};

}  // namespace tween_test
