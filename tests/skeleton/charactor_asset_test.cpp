/*
 * Checks the "Charactor" and "Logo" skeleton assets for the names, sizes and durations that code
 * elsewhere asks for by string. One helper loads "Charactor" once and shares it. Tests that need a
 * pose build their own Skeleton on that shared data, so no pose carries over from one test to the
 * next. The file test reads from disk instead, because it wants the messages that reading
 * produces.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/content/resources.h"
#include "engine/render/sprite.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_data.h"

namespace {

using eng::SkeletonData;

// The static is filled on the first call and kept until the program ends. A failed load is kept
// too and gives null on each later call, so callers check for null before use.
std::shared_ptr<SkeletonData> Charactor() {
  static const std::shared_ptr<SkeletonData> data = SkeletonData::LoadAsset("Charactor");
  return data;
}

class FigureFile : public ::testing::TestWithParam<const char*> {};

TEST_P(FigureFile, ReadsWithoutAWarningAndFindsEverySprite) {
  // For "Logo" this gives "Skeletons/Logo/Logo"; the extension is left to FindFile, which gets the
  // list of accepted ones.
  const std::string resource = std::string("Skeletons/") + GetParam() + "/" + GetParam();
  auto path = eng::Resources::FindFile(resource, SkeletonData::kFileExtensions);
  ASSERT_TRUE(path.has_value()) << resource;
  eng::LogCapture log;
  auto data = SkeletonData::LoadFromFile(*path);  // a fresh read, not the shared copy
  ASSERT_NE(data, nullptr);
  // Each captured line fails the test, whatever its level, and its text becomes the failure
  // message.
  for (const eng::LogLine& line : log.Lines()) ADD_FAILURE() << line.text;
  // An attachment keeps its sprite's name even when no sprite was found, so the pointer is what
  // has to be checked.
  for (const eng::Skin& skin : data->Skins())
    for (const auto& [slot, attachments] : skin.Attachments())
      for (const auto& [name, a] : attachments) EXPECT_NE(a.spriteAsset, nullptr) << a.sprite;
}

INSTANTIATE_TEST_SUITE_P(Figures, FigureFile, ::testing::Values("Charactor", "Logo"));

TEST(CharactorAsset, HasTheSkinsSlotsAndBonesTheGameNames) {
  ASSERT_NE(Charactor(), nullptr);
  const SkeletonData& data = *Charactor();
  for (const char* skin : {"default", "skin-none", "skin-outline"}) EXPECT_NE(data.FindSkin(skin), nullptr) << skin;
  ASSERT_NE(data.FindSkin("skin-outline")->Outline(), nullptr);
  EXPECT_EQ(data.FindSkin("skin-outline")->Outline()->color, eng::Color{});

  const int hat = data.FindSlotIndex("hair-item");
  ASSERT_GE(hat, 0);
  EXPECT_EQ(data.Slots()[static_cast<size_t>(hat)].attachment, "") << "no hat until one is worn";
  EXPECT_GE(data.FindBoneIndex("hand"), 0);

  eng::Skeleton skeleton(Charactor());
  // A newly built skeleton already has world positions for its setup pose, so no update is needed
  // before reading them.
  const float headTop = skeleton.FindBone("hair")->WorldPosition().y;
  EXPECT_NEAR(headTop, 0.55f, 0.1f) << "hats sit on top of a figure about 1.2 units tall";
  // With the hair bone near 0.55 and the front leg 0.95 below it, the leg bone lies near -0.4.
  // Moving either bone in the asset by more than 0.1 shows up here.
  EXPECT_NEAR(headTop - skeleton.FindBone("leg-front")->WorldPosition().y, 0.95f, 0.1f);
}

// The shop names its items by number: hat N is the attachment "hatN" of slot "hair-item", shown
// whatever skin is worn; skin N is the skin "skinN", which redraws the body and every limb; each
// has an icon sprite, all icons of a kind one size so the shop's cells line up.
TEST(CharactorAsset, HasEveryShopItemAndItsIcon) {
  ASSERT_NE(Charactor(), nullptr);
  const SkeletonData& data = *Charactor();
  const int hatSlot = data.FindSlotIndex("hair-item");
  // ASSERT_NE needs a function returning void and leaves only that function. A missing icon
  // therefore ends this lambda, while the test that called it goes on.
  auto icons = [](const std::string& prefix, int count) {
    std::optional<eng::Vector2> size;
    for (int n = 1; n <= count; ++n) {
      auto icon = eng::Sprite::LoadAsset(prefix + std::to_string(n));
      ASSERT_NE(icon, nullptr) << prefix << n;
      // The first icon sets the size that the later ones must match exactly, so the icons may be
      // redrawn at another size as long as all of a kind change together.
      if (!size) size = icon->size();
      EXPECT_EQ(icon->size().x, size->x) << prefix << n;
      EXPECT_EQ(icon->size().y, size->y) << prefix << n;
    }
  };

  for (int n = 1; n <= 30; ++n) {
    const std::string hat = "hat" + std::to_string(n);
    // Hats are looked up in the default skin, where they stay available when another skin is worn;
    // a hat placed in one numbered skin would fail here.
    const eng::SpriteAttachment* attachment = data.FindSkin("default")->Find(hatSlot, hat);
    ASSERT_NE(attachment, nullptr) << hat;
    EXPECT_NE(attachment->spriteAsset, nullptr) << hat;
  }
  icons("Shop/HatReward/Hat", 30);

  for (int n = 1; n <= 18; ++n) {
    const std::string name = "skin" + std::to_string(n);
    const eng::Skin* skin = data.FindSkin(name);
    ASSERT_NE(skin, nullptr) << name;
    eng::Skeleton skeleton(Charactor());
    ASSERT_TRUE(skeleton.SetSkin(name));
    ASSERT_TRUE(skeleton.SetAttachment("hair-item", "hat7")) << "a hat shows with every skin";
    for (const char* part : {"body", "arm-back", "leg-back", "leg-front", "arm-upper", "arm-lower"}) {
      const eng::Slot& slot = *skeleton.FindSlot(part);
      // The skin's own table is checked because ShownAttachment may be answered by the default
      // skin, which would hide a limb the skin forgot to redraw.
      EXPECT_TRUE(skin->Attachments().contains(data.FindSlotIndex(part))) << name << " leaves " << part << " plain";
      ASSERT_NE(skeleton.ShownAttachment(slot), nullptr) << name << " " << part;
      EXPECT_NE(skeleton.ShownAttachment(slot)->spriteAsset, nullptr) << name << " " << part;
    }
  }
  icons("Shop/SkinReward/Skin", 18);
}

class CharactorAnimation : public ::testing::TestWithParam<const char*> {};

TEST_P(CharactorAnimation, ExistsLastsHalfASecondToTwoAndShowsOnlyKnownAttachments) {
  auto data = Charactor();
  ASSERT_NE(data, nullptr);
  const eng::Animation* animation = data->FindAnimation(GetParam());
  ASSERT_NE(animation, nullptr);
  EXPECT_GE(animation->Duration(), 0.5f);
  EXPECT_LE(animation->Duration(), 2.0f);

  // After a swing, which hides the arm (the hand's line stands in for it), every other
  // animation brings the arm back; and no key names an attachment the skins lack.
  eng::Skeleton skeleton(data);
  data->FindAnimation("z-fly-up")->Apply(skeleton, 0);
  // Poses are sampled every tenth of a second, about six for an animation of half a second, so a
  // switch that lasts less than that can fall between samples.
  for (float t = 0; t <= animation->Duration(); t += 0.1f) {
    animation->Apply(skeleton, t);
    for (const eng::Slot& slot : skeleton.Slots()) {
      // An empty name is a slot hidden on purpose; a name that is set has to lead to an
      // attachment.
      if (slot.AttachmentName().empty()) continue;
      EXPECT_NE(skeleton.ShownAttachment(slot), nullptr) << slot.Data().name << " at " << t;
    }
  }
  // The check works both ways on the last sampled pose: the three "z-fly" animations must leave
  // hand and upper arm hidden, and the others must show them although the skeleton began in a
  // swing.
  const bool swing = std::string(GetParam()).starts_with("z-fly");
  EXPECT_EQ(skeleton.FindSlot("hand")->AttachmentName().empty(), swing);
  EXPECT_EQ(skeleton.FindSlot("arm-upper")->AttachmentName().empty(), swing);
}

INSTANTIATE_TEST_SUITE_P(Names, CharactorAnimation,
                         ::testing::Values("idle", "z-fly-down", "z-fly-up", "z-fly-left-right", "hang",
                                           "hang-one-hand", "sit", "stand", "win", "lose"),
                         [](const auto& info) {
                           // gtest does not accept dashes in parameter names, so "z-fly-up" is
                           // listed as "z_fly_up".
                           std::string name = info.param;
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

TEST(LogoAsset, HasABeginOfOneSecondAndALoopingIdle) {
  auto logo = SkeletonData::LoadAsset("Logo");
  ASSERT_NE(logo, nullptr);
  ASSERT_NE(logo->FindAnimation("begin"), nullptr);
  ASSERT_NE(logo->FindAnimation("idle"), nullptr);
  EXPECT_FLOAT_EQ(logo->FindAnimation("begin")->Duration(), 1);

  // Two skeletons hold the first and the last pose of "idle" side by side, so neither pose can
  // build on the other.
  eng::Skeleton start(logo), end(logo);
  logo->FindAnimation("idle")->Apply(start, 0);
  logo->FindAnimation("idle")->Apply(end, logo->FindAnimation("idle")->Duration());
  start.UpdateWorldTransform();
  end.UpdateWorldTransform();
  // PoseText gives world transforms, hence the two updates above. It rounds positions and scales
  // to three decimals and angles to one, so tiny float differences do not break the comparison.
  EXPECT_EQ(start.PoseText(), end.PoseText()) << "the loop closes on itself";
}

}  // namespace
