/*
 * Checks how a skeleton's current skin, its slots' attachment names and the setup pose combine
 * into the sprite that a slot shows. Each test starts from the shared figure with no skin set,
 * changes it by name, then reads the result back through Shown. A lookup tries the current skin
 * first and then the default one, so a skin change alters pictures without touching the names held
 * by the slots.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/skeleton/skeleton.h"
#include "skeleton/skeleton_fixture.h"

namespace {

using eng::LogCapture;
using eng::LogLevel;
using eng::Skeleton;

// The sprite a slot shows now, "" for none.
std::string Shown(Skeleton& skeleton, const char* slot) {
  // FindSlot returns null for an unknown name and the result is dereferenced at once, so pass only
  // slots the figure has.
  const eng::SpriteAttachment* a = skeleton.ShownAttachment(*skeleton.FindSlot(slot));
  return a ? a->sprite : "";
}

class Skins : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each test, so skins and slot changes do not carry
  // over.
  Skeleton skeleton{skeleton_test::Figure()};
};

TEST_F(Skins, SkinReplacesWhatItListsAndFallsBackToTheDefaultSkin) {
  EXPECT_EQ(skeleton.CurrentSkin(), nullptr);
  EXPECT_EQ(Shown(skeleton, "body"), "T/body");
  ASSERT_TRUE(skeleton.SetSkin("skin-red"));
  EXPECT_EQ(skeleton.CurrentSkin()->Name(), "skin-red");
  EXPECT_EQ(Shown(skeleton, "body"), "T/red-body") << "shows at once, with no setup pose needed";
  EXPECT_EQ(Shown(skeleton, "hand"), "T/open");
  // This skin lists no attachments, so the body's name is found in the default skin again.
  ASSERT_TRUE(skeleton.SetSkin("skin-none"));
  EXPECT_EQ(Shown(skeleton, "body"), "T/body");
}

TEST_F(Skins, SetAttachmentShowsAndAnEmptyNameHides) {
  // The default skin has a cap for this slot, but the slot names no setup attachment, so it starts
  // empty.
  EXPECT_EQ(Shown(skeleton, "hat"), "");
  ASSERT_TRUE(skeleton.SetAttachment("hat", "cap"));
  EXPECT_EQ(Shown(skeleton, "hat"), "T/cap");
  ASSERT_TRUE(skeleton.SetSkin("skin-red"));
  EXPECT_EQ(Shown(skeleton, "hat"), "T/cap") << "a skin change keeps what the slots show";
  ASSERT_TRUE(skeleton.SetAttachment("hat", ""));
  EXPECT_EQ(skeleton.FindSlot("hat")->AttachmentName(), "");
  EXPECT_EQ(Shown(skeleton, "hat"), "");
}

TEST_F(Skins, SlotsToSetupPoseRestoresSetupAttachmentsAndColoursButNotTheSkin) {
  skeleton.SetSkin("skin-red");
  skeleton.SetAttachment("hand", "closed");
  skeleton.SetAttachment("hat", "cap");
  skeleton.FindSlot("body")->color = {1, 0, 0, 0.5f};
  skeleton.SetSlotsToSetupPose();
  EXPECT_EQ(Shown(skeleton, "hand"), "T/open");
  EXPECT_EQ(Shown(skeleton, "hat"), "");
  // The figure gives the body no colour, so its setup colour is the default one.
  EXPECT_EQ(skeleton.FindSlot("body")->color, eng::Color{});
  EXPECT_EQ(Shown(skeleton, "body"), "T/red-body");
}

TEST_F(Skins, BadNamesLogAndChangeNothing) {
  skeleton.SetSkin("skin-red");
  skeleton.SetAttachment("hat", "cap");
  // Capturing starts after the two valid calls. The count of 4 below therefore covers the four
  // refused calls, and shows that the failed FindBone and FindSlot lookups log no error.
  LogCapture log;
  EXPECT_FALSE(skeleton.SetSkin("skin-gold"));
  EXPECT_FALSE(skeleton.SetAttachment("tail", "cap"));
  EXPECT_FALSE(skeleton.SetAttachment("hat", "crown"));
  // The name "open" exists in the default skin, but under the hand slot.
  EXPECT_FALSE(skeleton.SetAttachment("hat", "open")) << "attachments belong to their slot";
  EXPECT_EQ(skeleton.CurrentSkin()->Name(), "skin-red");
  EXPECT_EQ(Shown(skeleton, "hat"), "T/cap");
  EXPECT_EQ(skeleton.FindBone("tail"), nullptr);
  EXPECT_EQ(skeleton.FindSlot("tail"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 4);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "skeleton \"figure\": no skin named \"skin-gold\""));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "skeleton \"figure\": no slot named \"tail\""));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "skeleton \"figure\": slot \"hat\" has no attachment \"crown\""));
}

TEST_F(Skins, SetupPoseUndoesAnimatedBonesAndSlots) {
  skeleton.FindBone("arm")->rotation = 0;
  skeleton.SetAttachment("hand", "closed");
  skeleton.SetToSetupPose();
  skeleton.UpdateWorldTransform();
  EXPECT_FLOAT_EQ(skeleton.FindBone("arm")->rotation, 90);
  EXPECT_EQ(Shown(skeleton, "hand"), "T/open");
}

}  // namespace
