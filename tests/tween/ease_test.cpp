/*
 * Samples the easing curves with plain numbers, with no scene or clock: a table of points pins
 * their shape, and a loop over the same six curves pins both ends.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

namespace {

struct EaseCase {
  eng::Ease ease;
  float t;
  float expected;
};

class EaseValues : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseValues, MatchTheStandardCurves) {
  const EaseCase c = GetParam();
  EXPECT_NEAR(eng::Evaluate(c.ease, c.t), c.expected, 1e-5f);
}

using eng::Ease;
// The Out curves mirror the In ones as 1 - in(1 - t): OutQuad at 0.25 is 1 - 0.75² = 0.4375, and
// OutCubic is 1 - 0.75³ = 0.578125.
INSTANTIATE_TEST_SUITE_P(
    Points, EaseValues,
    ::testing::Values(EaseCase{Ease::Linear, 0.25f, 0.25f}, EaseCase{Ease::InQuad, 0.25f, 0.0625f},
                      EaseCase{Ease::InQuad, 0.5f, 0.25f}, EaseCase{Ease::OutQuad, 0.25f, 0.4375f},
                      EaseCase{Ease::OutQuad, 0.5f, 0.75f},
                      EaseCase{Ease::InBack, 0.25f, -0.0641366f},  // dips below the start
                      EaseCase{Ease::InBack, 0.5f, -0.0876975f},
                      EaseCase{Ease::OutBack, 0.25f, 0.8174098f},
                      EaseCase{Ease::OutBack, 0.5f, 1.0876975f},  // overshoots the end
                      EaseCase{Ease::OutCubic, 0.25f, 0.578125f},
                      EaseCase{Ease::OutCubic, 0.5f, 0.875f}));

TEST(Ease, EveryCurveRunsFromZeroToOne) {
  for (Ease e :
       {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InBack, Ease::OutBack, Ease::OutCubic}) {
    // The streamed name tells which curve failed, since the loop shares one assertion.
    EXPECT_NEAR(eng::Evaluate(e, 0), 0, 1e-6f) << eng::EnumToString(e);
    EXPECT_NEAR(eng::Evaluate(e, 1), 1, 1e-6f) << eng::EnumToString(e);
  }
}

}  // namespace
