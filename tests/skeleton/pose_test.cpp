/*
 * Checks how bone values become a pose: first from parent to child, then from keyframes onto a
 * skeleton, then from several tracks at once. Applying an animation or a state changes a bone's
 * local values, such as rotation and x, which can be read straight away. World positions,
 * rotations and scales follow only when UpdateWorldTransform runs, so a test that changes a bone
 * calls it before reading them.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton.h"
#include "skeleton/skeleton_fixture.h"

namespace {

using eng::AnimationState;
using eng::Skeleton;
using eng::SkeletonData;

constexpr float kTolerance = 1e-4f;

TEST(Pose, BonesComposeThroughTheirParents) {
  Skeleton skeleton(skeleton_test::Figure());
  // The arm stands at (1, 0) turned up; the hand sits one unit along it.
  const eng::Bone* hand = skeleton.FindBone("hand");
  ASSERT_NE(hand, nullptr);
  EXPECT_NEAR(hand->WorldPosition().x, 1, kTolerance);
  EXPECT_NEAR(hand->WorldPosition().y, 1, kTolerance);
  EXPECT_NEAR(hand->WorldRotation(), 90, kTolerance);

  eng::Bone& root = *skeleton.FindBone("root");
  // The hand's x of 1 becomes -2 and its y stays 1, since only the root's x axis is stretched and
  // flipped.
  root.scaleX = -2;
  skeleton.UpdateWorldTransform();
  EXPECT_NEAR(hand->WorldPosition().x, -2, kTolerance) << "a mirrored parent mirrors its children";
  EXPECT_NEAR(hand->WorldPosition().y, 1, kTolerance);
  // The arm is turned by 90 degrees, so its own y axis lies along the root's x axis; that is why
  // the -2 turns up in its y scale.
  EXPECT_NEAR(skeleton.FindBone("arm")->WorldScaleY(), -2, kTolerance) << "the mirror shows as a negative scale";
}

TEST(Pose, BoneThatDoesNotInheritScaleFollowsItsParentUnscaled) {
  auto data = SkeletonData::Parse(R"({"bones": [
      {"name": "body", "rotation": 90, "scaleX": 2, "scaleY": 0.5},
      {"name": "head", "parent": "body", "x": 1, "rotation": -90, "inheritScale": false},
      {"name": "hat", "parent": "head", "y": 1}]})",
                                  "squash");
  ASSERT_NE(data, nullptr);
  Skeleton skeleton(data);
  const eng::Bone& head = *skeleton.FindBone("head");
  EXPECT_NEAR(head.WorldPosition().x, 0, kTolerance);
  // The head's x of 1 is doubled by the body's scaleX and turned upward by its 90 degrees, which
  // gives (0, 2). Only the position takes the parent's scale.
  EXPECT_NEAR(head.WorldPosition().y, 2, kTolerance) << "placed through the stretched parent";
  EXPECT_NEAR(head.WorldRotation(), 0, kTolerance) << "but turned with it";
  EXPECT_NEAR(head.WorldScaleX(), 1, kTolerance);
  EXPECT_NEAR(head.WorldScaleY(), 1, kTolerance);
  // The hat's y of 1 counts in full, 2 + 1 = 3; had the body's scale passed through the head, the
  // hat would sit elsewhere.
  EXPECT_NEAR(skeleton.FindBone("hat")->WorldPosition().y, 3, kTolerance) << "its children see it unscaled";

  eng::LogCapture log;
  // A 0 is not taken for false: the value must be a JSON boolean, and a wrong type rejects the
  // whole document.
  EXPECT_EQ(SkeletonData::Parse(R"({"bones": [{"name": "b", "inheritScale": 0}]})", "bad"), nullptr);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "skeleton \"bad\": /bones/0/inheritScale: expected true or false"));
}

TEST(Pose, PoseTextListsBoneWorldTransformsAndShownAttachments) {
  Skeleton skeleton(skeleton_test::Figure());
  // Bones come first and slots after them. A slot line holds the slot, the attachment and its
  // sprite, or the slot's name alone when nothing is shown, as for "hat".
  EXPECT_EQ(skeleton.PoseText(),
            "bone root x=0.000 y=0.000 rotation=0.0 scale=1.000,1.000\n"
            "bone arm x=1.000 y=0.000 rotation=90.0 scale=1.000,1.000\n"
            "bone hand x=1.000 y=1.000 rotation=90.0 scale=1.000,1.000\n"
            "slot body body T/body\n"
            "slot hand open T/open\n"
            "slot hat\n");
}

struct CurveCase {
  const char* curve;
  float time;
  float angle;  // keys go from 0 at time 1 to 100 at time 3
};

class KeyframeCurve : public ::testing::TestWithParam<CurveCase> {};

TEST_P(KeyframeCurve, InterpolatesBetweenKeysAndHoldsOutside) {
  // The curve is written on the first key and shapes the stretch from that key to the next one.
  const std::string doc = std::string(R"({"bones": [{"name": "b", "rotation": 10}], "animations": {"a": {"bones": {"b": {
      "rotate": [{"time": 1, "angle": 0, "curve": ")") + GetParam().curve + R"("}, {"time": 3, "angle": 100}]}}}}})";
  auto data = SkeletonData::Parse(doc, "curves");
  ASSERT_NE(data, nullptr);
  Skeleton skeleton(data);
  data->FindAnimation("a")->Apply(skeleton, GetParam().time);
  // The setup rotation is 10 rather than 0, so that a key which replaced the setup value instead
  // of adding to it would fail.
  EXPECT_NEAR(skeleton.Bones()[0].rotation, 10 + GetParam().angle, 1e-3f) << "keys add to the setup rotation";
}

// Time 2 is half way between the keys: easeIn gives 25, as 0.5 squared does, and easeOut mirrors
// it with 75. easeInOut fits 3t² - 2t³: at time 1.5, t is 0.25 and 0.1875 - 0.03125 = 0.15625. A
// stepped key holds its value up to the next key's exact time. Before the first key and after the
// last, the nearest key's value holds.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyframeCurve,
    ::testing::Values(CurveCase{"linear", 0, 0}, CurveCase{"linear", 1.5f, 25}, CurveCase{"linear", 2, 50},
                      CurveCase{"linear", 3, 100}, CurveCase{"linear", 9, 100}, CurveCase{"stepped", 2.9f, 0},
                      CurveCase{"stepped", 3, 100}, CurveCase{"easeIn", 2, 25}, CurveCase{"easeOut", 2, 75},
                      CurveCase{"easeInOut", 1.5f, 15.625f}, CurveCase{"easeInOut", 2, 50},
                      CurveCase{"easeInOut", 2.5f, 84.375f}));

TEST(Pose, TranslateAddsToAndScaleMultipliesTheSetupPose) {
  auto data = SkeletonData::Parse(R"({"bones": [{"name": "b", "x": 1, "y": 2, "scaleX": 2, "scaleY": 3}],
    "animations": {"a": {"bones": {"b": {
      "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 4, "y": -2}],
      "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 1, "x": 0.5, "y": 2}]}}}}})",
                                  "relative");
  ASSERT_NE(data, nullptr);
  Skeleton skeleton(data);
  // Half way, the translation is (2, -1), added to (1, 2), and the scale is (0.75, 1.5),
  // multiplied into (2, 3).
  data->FindAnimation("a")->Apply(skeleton, 0.5f);
  const eng::Bone& b = skeleton.Bones()[0];
  EXPECT_NEAR(b.x, 3, kTolerance);
  EXPECT_NEAR(b.y, 1, kTolerance);
  EXPECT_NEAR(b.scaleX, 1.5f, kTolerance);
  EXPECT_NEAR(b.scaleY, 4.5f, kTolerance);
}

TEST(Pose, HigherTrackOverridesWhatItKeysAndLowerTrackKeepsTheRest) {
  auto data = skeleton_test::Figure();
  Skeleton skeleton(data);
  AnimationState state(data);
  state.SetAnimation(0, "wave", false);
  state.SetAnimation(1, "lift", false);
  state.Update(1);
  state.Apply(skeleton);
  skeleton.UpdateWorldTransform();
  // Each track writes only what its animation keys. "lift" on the higher track leaves the arm
  // alone, so the result of "wave" survives beneath it.
  EXPECT_NEAR(skeleton.FindBone("arm")->rotation, 0, kTolerance) << "track 0 turns the arm down to 0";
  EXPECT_NEAR(skeleton.FindBone("root")->y, 2, kTolerance) << "track 1 lifts the root";
  EXPECT_EQ(skeleton.FindSlot("hand")->AttachmentName(), "closed");

  // Keys without a time lie at 0, and a single key holds at all times, so these two animations are
  // constant rotations.
  auto over = SkeletonData::Parse(R"({"bones": [{"name": "b"}], "animations": {
      "low": {"bones": {"b": {"rotate": [{"angle": 10}]}}}, "high": {"bones": {"b": {"rotate": [{"angle": 20}]}}}}})",
                                  "over");
  ASSERT_NE(over, nullptr);
  Skeleton s2(over);
  AnimationState st2(over);
  // Tracks may be used with gaps; the order of their numbers decides, and 5 wins over 3.
  st2.SetAnimation(3, "low", true);
  st2.SetAnimation(5, "high", true);
  st2.Apply(s2);
  EXPECT_NEAR(s2.Bones()[0].rotation, 20, kTolerance);
  st2.ClearTrack(5);
  st2.Apply(s2);
  // Each Apply starts from the setup pose. Otherwise the 20 from the cleared track would still
  // stand, or the two values would add up.
  EXPECT_NEAR(s2.Bones()[0].rotation, 10, kTolerance);
  st2.ClearTracks();
  st2.Apply(s2);
  EXPECT_NEAR(s2.Bones()[0].rotation, 0, kTolerance) << "with no tracks the bones stand in the setup pose";
}

TEST(Pose, LoopingEntryWrapsAndFinishedEntryHoldsItsLastPose) {
  auto data = skeleton_test::Figure();
  Skeleton skeleton(data);
  AnimationState state(data);
  state.SetAnimation(0, "wave", true);
  state.Update(1.25f);
  state.Apply(skeleton);
  // "wave" turns the arm from 90 to 0 in one second, so 0.25 into a lap it has turned by 22.5
  // degrees.
  EXPECT_NEAR(skeleton.FindBone("arm")->rotation, 90 - 22.5f, kTolerance) << "a quarter into the second lap";

  state.SetAnimation(0, "wave", false);
  state.Update(1.25f);
  state.Apply(skeleton);
  // Past its end, an entry that does not loop keeps its last key's value, here 0, although its
  // track time still grows.
  EXPECT_NEAR(skeleton.FindBone("arm")->rotation, 0, kTolerance);
  EXPECT_TRUE(state.GetCurrent(0)->IsComplete());
  EXPECT_FLOAT_EQ(state.GetCurrent(0)->TrackTime(), 1.25f) << "the track time goes on past the end";
}

}  // namespace
