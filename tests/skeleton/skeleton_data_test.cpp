/*
 * Checks how SkeletonData turns a JSON document into bones, slots, skins and animations, and what
 * it does with faulty input. Three outcomes are kept apart. A fault in the skeleton itself gives
 * null and one error, a fault inside an animation drops just that animation, and an unknown key
 * costs only a warning. Messages carry the skeleton's name and the path to the faulty value, and
 * the tables below compare them word for word.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/skeleton/skeleton_data.h"
#include "skeleton/skeleton_fixture.h"

namespace {

using eng::LogCapture;
using eng::LogLevel;
using eng::SkeletonData;

TEST(SkeletonData, ReadsBonesSlotsSkinsAndAnimations) {
  auto data = skeleton_test::Figure();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->name(), "figure");
  ASSERT_EQ(data->Bones().size(), 3u);
  // Parents are stored as indices into the same list: the hand, at 2, hangs on the arm, at 1. A
  // parent always comes before its children.
  EXPECT_EQ(data->Bones()[2].parent, 1);
  EXPECT_FLOAT_EQ(data->Bones()[1].rotation, 90);
  EXPECT_FLOAT_EQ(data->Bones()[1].scaleX, 1) << "unset scales are 1";
  EXPECT_EQ(data->FindSlotIndex("hat"), 2);
  EXPECT_EQ(data->Slots()[2].attachment, "");
  ASSERT_NE(data->DefaultSkin(), nullptr);
  // Attachments are looked up by slot index and name; 2 is the index of "hat" found above.
  const eng::SpriteAttachment* cap = data->DefaultSkin()->Find(2, "cap");
  ASSERT_NE(cap, nullptr);
  EXPECT_EQ(cap->sprite, "T/cap");
  EXPECT_FLOAT_EQ(cap->y, 0.5f);
  ASSERT_NE(data->FindSkin("skin-outline"), nullptr);
  ASSERT_NE(data->FindSkin("skin-outline")->Outline(), nullptr);
  EXPECT_FLOAT_EQ(data->FindSkin("skin-outline")->Outline()->width, 6);
  // Null means that the skin has no outline, so callers test the pointer before reading a width or
  // colour.
  EXPECT_EQ(data->FindSkin("skin-none")->Outline(), nullptr);
  EXPECT_EQ(data->FindAnimation("nope"), nullptr);

  const eng::Animation* beat = data->FindAnimation("beat");
  ASSERT_NE(beat, nullptr);
  ASSERT_EQ(beat->Events().size(), 3u);
  EXPECT_EQ(beat->Events()[0].name, "start") << "events are sorted by time";
  EXPECT_EQ(beat->Events()[1].intValue, 7);
  EXPECT_EQ(beat->Events()[1].stringValue, "x");
}

TEST(SkeletonData, DocumentWithoutDefaultSkinGetsAnEmptyOne) {
  auto data = SkeletonData::Parse(R"({"bones": [{"name": "root"}]})", "bare");
  ASSERT_NE(data, nullptr);
  // Thanks to this, code that falls back to the default skin does not have to handle a document
  // without one.
  EXPECT_NE(data->DefaultSkin(), nullptr);
}

struct DurationCase {
  const char* animation;
  float duration;
};

class Duration : public ::testing::TestWithParam<DurationCase> {};

// The latest time counts, whatever kind of key it is on: for "lastKey", 1.5 in the rotation beats
// 0.7 in the scale. A given duration wins in both directions, so "givenShorter" lasts 0.5 although
// a key lies at 1. With neither keys nor a duration, the result is 0.
TEST_P(Duration, IsTheLastKeyOrEventTimeUnlessGiven) {
  auto data = SkeletonData::Parse(R"({
    "bones": [{"name": "root"}],
    "slots": [{"name": "s", "bone": "root"}],
    "animations": {
      "lastKey": {"bones": {"root": {"rotate": [{"time": 0.2}, {"time": 1.5}], "scale": [{"time": 0.7}]}}},
      "lastEvent": {"bones": {"root": {"translate": [{"time": 0.4}]}}, "events": [{"time": 1.25, "name": "e"}]},
      "lastSwitch": {"slots": {"s": {"attachment": [{"time": 0.9, "name": ""}]}}},
      "givenShorter": {"duration": 0.5, "bones": {"root": {"rotate": [{"time": 1}]}}},
      "givenLonger": {"duration": 2, "bones": {"root": {"rotate": [{"time": 1}]}}},
      "empty": {}
    }
  })", "durations");
  ASSERT_NE(data, nullptr);
  const eng::Animation* a = data->FindAnimation(GetParam().animation);
  ASSERT_NE(a, nullptr);
  EXPECT_FLOAT_EQ(a->Duration(), GetParam().duration);
}

INSTANTIATE_TEST_SUITE_P(Animations, Duration,
                         ::testing::Values(DurationCase{"lastKey", 1.5f}, DurationCase{"lastEvent", 1.25f},
                                           DurationCase{"lastSwitch", 0.9f}, DurationCase{"givenShorter", 0.5f},
                                           DurationCase{"givenLonger", 2}, DurationCase{"empty", 0}));

struct BrokenCase {
  // Becomes the test's name, so it may hold only characters that gtest accepts there.
  const char* label;
  const char* json;
  const char* error;  // the whole line; empty to check only the prefix (parser messages)
};

class BrokenDocument : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenDocument, YieldsNothingAndOneErrorLineNamingThePlace) {
  LogCapture log;
  EXPECT_EQ(SkeletonData::Parse(GetParam().json, "bad"), nullptr);
  // Exactly one line: reading must stop at the first fault and not go on to report faults that
  // follow from it.
  ASSERT_EQ(log.Count(LogLevel::Error), 1);
  const std::string& line = log.Lines().back().text;
  // Tests the first character, so an empty text takes the other branch. There, rfind with position
  // 0 can match only at the very start, which makes it a check of the prefix.
  if (*GetParam().error) EXPECT_EQ(line, GetParam().error);
  else EXPECT_EQ(line.rfind("skeleton \"bad\": ", 0), 0u) << line;
}

// The paths count list entries from 0 and name object members, so "/bones/1/parent" is the parent
// of the second bone. A parent must be listed before its child, which also rules out loops. -1e39
// is valid JSON but too large for a float, whose limit is about 3.4e38, so it is refused like a
// non-number. An outline without a width gets the same message as one whose width is not above 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenDocument,
    ::testing::Values(
        BrokenCase{"Syntax", R"({"bones": [)", ""},
        BrokenCase{"NotAnObject", "[]", "skeleton \"bad\": /: expected an object"},
        BrokenCase{"BonesNotAList", R"({"bones": {}})", "skeleton \"bad\": /bones: expected an array of bones"},
        BrokenCase{"BoneWithoutName", R"({"bones": [{"x": 1}]})", "skeleton \"bad\": /bones/0: missing \"name\""},
        BrokenCase{"UnknownParent", R"({"bones": [{"name": "a"}, {"name": "b", "parent": "c"}]})",
                   "skeleton \"bad\": /bones/1/parent: no earlier bone named \"c\""},
        BrokenCase{"SecondBoneOfAName", R"({"bones": [{"name": "a"}, {"name": "a"}]})",
                   "skeleton \"bad\": /bones/1: a second bone named \"a\""},
        BrokenCase{"NumberAsText", R"({"bones": [{"name": "a", "x": "1"}]})",
                   "skeleton \"bad\": /bones/0/x: expected a number"},
        BrokenCase{"NumberBeyondAFloat", R"({"bones": [{"name": "a", "rotation": -1e39}]})",
                   "skeleton \"bad\": /bones/0/rotation: expected a number"},
        BrokenCase{"SlotOnUnknownBone", R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "b"}]})",
                   "skeleton \"bad\": /slots/0/bone: no bone named \"b\""},
        BrokenCase{"BadColour", R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "red"}]})",
                   "skeleton \"bad\": /slots/0/color: expected \"#RRGGBB\" or \"#RRGGBBAA\""},
        BrokenCase{"SkinForUnknownSlot", R"({"skins": {"default": {"attachments": {"s": {}}}}})",
                   "skeleton \"bad\": /skins/default/attachments/s: no slot named \"s\""},
        BrokenCase{"AttachmentWithoutSprite",
                   R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
                       "skins": {"default": {"attachments": {"s": {"pic": {"x": 1}}}}}})",
                   "skeleton \"bad\": /skins/default/attachments/s/pic: missing \"sprite\""},
        BrokenCase{"OutlineWithoutWidth", R"({"skins": {"lit": {"outline": {"color": "#FFFFFF"}}}})",
                   "skeleton \"bad\": /skins/lit/outline/width: expected a width above 0"}),
    [](const auto& info) { return std::string(info.param.label); });

struct BrokenAnimationCase {
  const char* label;
  // The JSON value that is pasted in as the animation "broken".
  const char* animation;
  // Only the middle of the message: the path below the animation and the reason. The test adds the
  // skeleton's name in front and the note about leaving out behind.
  const char* error;
};

class BrokenAnimation : public ::testing::TestWithParam<BrokenAnimationCase> {};

TEST_P(BrokenAnimation, IsLeftOutWithAnErrorAndTheRestLoads) {
  // The text stops right after the key "broken", the case supplies its value, and the two closing
  // braces end the animations and the document. The sound animation comes first, so the test can
  // tell that it survives.
  const std::string doc = std::string(R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}],
    "animations": {"good": {"bones": {"root": {"rotate": [{"time": 1, "angle": 5}]}}}, "broken": )") +
                          GetParam().animation + "}}";
  LogCapture log;
  auto data = SkeletonData::Parse(doc, "bad");
  // Unlike the faults in the table above, one inside an animation leaves the skeleton usable.
  ASSERT_NE(data, nullptr);
  EXPECT_NE(data->FindAnimation("good"), nullptr);
  EXPECT_EQ(data->FindAnimation("broken"), nullptr);
  ASSERT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_EQ(log.Lines().back().text, std::string("skeleton \"bad\": /animations/broken") + GetParam().error +
                                         " (animation \"broken\" left out)");
}

// An unknown bone or slot is reported even when its key list is empty, so names are checked apart
// from the keys. For keys out of order, the path names the later key, index 1 here, whose time of
// 0.5 falls behind the 1 before it.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenAnimation,
    ::testing::Values(
        BrokenAnimationCase{"UnknownBone", R"({"bones": {"arm": {"rotate": []}}})",
                            "/bones/arm: no bone named \"arm\""},
        BrokenAnimationCase{"UnknownSlot", R"({"slots": {"hat": {"attachment": []}}})",
                            "/slots/hat: no slot named \"hat\""},
        BrokenAnimationCase{"KeysOutOfOrder", R"({"bones": {"root": {"rotate": [{"time": 1}, {"time": 0.5}]}}})",
                            "/bones/root/rotate/1/time: keys must be in time order"},
        BrokenAnimationCase{"UnknownCurve", R"({"bones": {"root": {"scale": [{"time": 0, "curve": "bounce"}]}}})",
                            "/bones/root/scale/0/curve: unknown curve \"bounce\" (linear, stepped, easeIn, easeOut, "
                            "easeInOut)"},
        BrokenAnimationCase{"EventWithoutName", R"({"events": [{"time": 0.5}]})", "/events/0: missing \"name\""},
        BrokenAnimationCase{"NegativeDuration", R"({"duration": -1})", "/duration: negative duration"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(SkeletonData, UnknownKeysAreWarnedAboutAndIgnored) {
  LogCapture log;
  auto data = SkeletonData::Parse(R"({"bones": [{"name": "root", "rotaton": 5}]})", "typo");
  ASSERT_NE(data, nullptr);
  // The misspelt key is not matched to a similar one: rotation keeps its default of 0, and the
  // warning is the only sign that the 5 was dropped.
  EXPECT_FLOAT_EQ(data->Bones()[0].rotation, 0);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "skeleton \"typo\": /bones/0: unknown key \"rotaton\""));
}

TEST(SkeletonData, MissingFileLogsAndYieldsNothing) {
  LogCapture log;
  // The asset's name serves as both folder and file name, which is how the message arrives at
  // "Skeletons/NoSuchFigure/NoSuchFigure.json".
  EXPECT_EQ(SkeletonData::LoadAsset("NoSuchFigure"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "skeleton \"NoSuchFigure\": no file \"Skeletons/NoSuchFigure/NoSuchFigure.json\""));
}

}  // namespace
