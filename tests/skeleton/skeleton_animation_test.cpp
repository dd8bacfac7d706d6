/*
 * Exercises the SkeletonAnimation component inside a scene, from waking to the pose at the end of
 * a frame. Make builds a figure that sleeps until its fields are set, because waking is when the
 * component reads them and starts its animation. Scene ticks then move the track time, report
 * events and pose the skeleton. The tests read the results through the component's own state and
 * skeleton.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/skeleton/skeleton_animation.h"
#include "skeleton/skeleton_fixture.h"

namespace {

using eng::SkeletonAnimation;

class AnimatedFigure : public ::testing::Test {
 protected:
  // Time is global: without this reset, the time scale of 2 set by one test would carry over into
  // the next.
  void SetUp() override { eng::Time::Reset(); }

  // A figure on a new object, its fields set before it wakes, as a template load does.
  SkeletonAnimation& Make(const std::string& animation = "", bool loop = false, const std::string& skin = "") {
    eng::GameObject& go = scene.CreateGameObject("figure", nullptr, false);
    SkeletonAnimation& anim = go.AddComponent<SkeletonAnimation>();
    anim.skeletonData = skeleton_test::Figure();
    anim.animationName = animation;
    anim.loop = loop;
    anim.initialSkinName = skin;
    scene.WakeTree(go);
    return anim;
  }

  eng::Scene scene;
};

TEST_F(AnimatedFigure, StartsTheConfiguredAnimationAndSkinPosedBeforeTheFirstFrame) {
  SkeletonAnimation& anim = Make("wave", true, "skin-red");
  eng::TrackEntry* entry = anim.AnimationState().GetCurrent(0);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->Animation().Name(), "wave");
  EXPECT_TRUE(entry->Loop());
  EXPECT_EQ(anim.Skeleton().CurrentSkin()->Name(), "skin-red");
  // No frame has been ticked yet, so the arm can stand at 90 only if waking the figure also posed
  // it.
  EXPECT_FLOAT_EQ(anim.Skeleton().FindBone("arm")->rotation, 90) << "the pose at time 0";
  EXPECT_FLOAT_EQ(anim.Skeleton().Data().FindAnimation("lift")->Duration(), 2);
}

TEST_F(AnimatedFigure, TrackTimeFollowsScaledFrameTimeAndTheComponentsTimeScale) {
  SkeletonAnimation& anim = Make("lift");
  anim.timeScale = 0.5f;
  eng::Time::SetTimeScale(2);
  scene.Tick(0.25f);
  // Both scales multiply the frame: 0.25 * 2 * 0.5 = 0.25 seconds of track time.
  EXPECT_FLOAT_EQ(anim.AnimationState().GetCurrent(0)->TrackTime(), 0.25f);
  // "lift" raises the root by 2 units a second, which makes 0.5 after 0.25 seconds.
  EXPECT_FLOAT_EQ(anim.Skeleton().FindBone("root")->y, 0.5f);
  anim.timeScale = 0;
  scene.Tick(0.25f);
  EXPECT_FLOAT_EQ(anim.AnimationState().GetCurrent(0)->TrackTime(), 0.25f) << "a time scale of 0 holds it still";
}

// Sets an animation from its own Update, as game code does mid-frame.
class Switcher : public eng::Component {
 public:
  // Has to be set before the first tick, since Update uses it unchecked.
  SkeletonAnimation* target = nullptr;
  // Jumps to time 1, the end of "wave", where the arm is at 0 and the hand closed, so the test can
  // tell it from any pose of "lift".
  void Update() override { target->AnimationState().SetAnimation(0, "wave", false)->SetTrackTime(1); }
};

TEST_F(AnimatedFigure, AnimationSetDuringTheFrameShowsInThatFrame) {
  SkeletonAnimation& anim = Make("lift");
  eng::GameObject& other = scene.CreateGameObject("switcher");
  other.AddComponent<Switcher>().target = &anim;
  scene.Tick(0.1f);
  // This holds only if the skeleton is posed after the switcher's Update has run; posed earlier in
  // the frame, it would still show "lift".
  EXPECT_FLOAT_EQ(anim.Skeleton().FindBone("arm")->rotation, 0);
  EXPECT_EQ(anim.Skeleton().FindSlot("hand")->AttachmentName(), "closed");
}

TEST_F(AnimatedFigure, EventsReachListenersDuringTheFramesUpdate) {
  SkeletonAnimation& anim = Make("beat", true);
  std::vector<std::string> names;
  // The component itself serves as the listener's owner, so the listener falls silent once the
  // component is destroyed.
  anim.AnimationState().OnEvent(anim, [&](eng::TrackEntry&, const eng::SkeletonEvent& e) { names.push_back(e.name); });
  // Six steps of 0.2 end at 1.2: past the wrap at 1, which adds "end" and a second "start", and
  // short of the next "mid" at 1.5.
  for (int i = 0; i < 6; ++i) scene.Tick(0.2f);
  EXPECT_EQ(names, (std::vector<std::string>{"start", "mid", "end", "start"}));
}

TEST_F(AnimatedFigure, BoneWorldPositionFollowsTheObjectAndItsMirroring) {
  SkeletonAnimation& anim = Make();
  anim.transform().SetLocalPosition({10, 5, 0});
  anim.transform().SetLocalScale({-2, 1, 1});
  const eng::Vector2 hand = anim.BoneWorldPosition(*anim.Skeleton().FindBone("hand"));
  // The hand is at (1, 1) in the figure. The object's scale makes that (-2, 1), and its position
  // moves it to (8, 6). No tick is needed for the object's new transform to count.
  EXPECT_NEAR(hand.x, 8, 1e-4f);
  EXPECT_NEAR(hand.y, 6, 1e-4f);
}

TEST_F(AnimatedFigure, MissingDataOrBadNamesLogAndTheFigureStaysEmpty) {
  eng::LogCapture log;
  eng::GameObject& go = scene.CreateGameObject("nothing", nullptr, false);
  SkeletonAnimation& empty = go.AddComponent<SkeletonAnimation>();
  empty.animationName = "idle";
  empty.initialSkinName = "skin-none";
  scene.WakeTree(go);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "skeleton: \"nothing\" has no skeleton data"));
  EXPECT_EQ(empty.AnimationState().GetCurrent(0), nullptr);
  // Without data the component still hands out a state and a skeleton that can be called; requests
  // on them fail with null or false.
  EXPECT_EQ(empty.AnimationState().SetAnimation(0, "idle", true), nullptr);
  EXPECT_FALSE(empty.Skeleton().SetAttachment("hair-item", "cap"));
  EXPECT_TRUE(empty.Skeleton().Slots().empty());
  scene.Tick(0.1f);

  // Clears the first figure's messages, so that the checks below can match only what the second
  // one logs.
  log.Clear();
  // Both names are wrong, and each gets its own message: a failed skin lookup does not stop the
  // animation from being looked up, nor the other way round.
  SkeletonAnimation& figure = Make("dance", true, "skin-gold");
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "skeleton \"figure\": no animation named \"dance\""));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "skeleton \"figure\": no skin named \"skin-gold\""));
  EXPECT_EQ(figure.AnimationState().GetCurrent(0), nullptr);
  EXPECT_EQ(figure.Skeleton().CurrentSkin(), nullptr);
  scene.Tick(0.1f);
}

}  // namespace
