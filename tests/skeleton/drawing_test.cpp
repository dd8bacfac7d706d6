/*
 * Draws a three-part figure on a headless device and checks single pixels of the result. The
 * fixture puts a camera in a scene, parses the figure from text, hands it plain one-colour sprites
 * and only then wakes it. A test changes the figure and calls Frame, which ticks the scene once
 * and reads the picture back.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/render_device.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite.h"
#include "engine/skeleton/skeleton_animation.h"

namespace {

using eng::Rgba8;

constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kGreen{0, 255, 0, 255};
constexpr Rgba8 kWhite{255, 255, 255, 255};
constexpr Rgba8 kBlack{0, 0, 0, 255};

// A body square at the root, a hand square two units right on a bone, the hand drawn over a
// patch that overlaps it; and a white outline skin.
constexpr std::string_view kSquares = R"({
  "bones": [{"name": "root"}, {"name": "hand", "parent": "root", "x": 2}],
  "slots": [
    {"name": "body", "bone": "root", "attachment": "red"},
    {"name": "patch", "bone": "root", "attachment": "green", "color": "#00FF00"},
    {"name": "hand", "bone": "hand", "attachment": "green"}
  ],
  "skins": {
    "default": {"attachments": {
      "body": {"red": {"sprite": "red"}},
      "patch": {"green": {"sprite": "white", "x": 0.5, "width": 0.5, "height": 0.5}},
      "hand": {"green": {"sprite": "green"}}
    }},
    "skin-outline": {"outline": {"width": 24, "color": "#FFFFFF"}}
  }
})";

// 100 pixels at 100 pixels per unit make one unit, so the size of a part on screen depends only on
// the skeleton data.
std::shared_ptr<eng::Sprite> Solid(Rgba8 colour) {
  eng::Image image(100, 100);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) image.Set(x, y, colour);
  return eng::Sprite::FromImage(std::move(image), 100);  // one unit square
}

// 480 pixels square, 100 per unit, the camera on the origin: world (x, y) is pixel
// (240 + 100x, 240 - 100y). 480 is a quarter of the reference height, so 24 reference pixels
// of outline are 6 here.
class Drawing : public ::testing::Test {
 protected:
  Drawing() : device(eng::RenderDevice::CreateHeadless(480, 480)) {
    eng::Time::Reset();
    scene.Service<eng::RenderSystem>().SetDevice(device.get());
    eng::GameObject& cam = scene.CreateGameObject("Main Camera");
    cam.SetTag("MainCamera");
    eng::Camera& camera = cam.AddComponent<eng::Camera>();
    // This is half the visible height: 4.8 units over 480 pixels gives the 100 pixels per unit on
    // which the tests' coordinates rest.
    camera.orthographicSize = 2.4f;
    camera.backgroundColor = {0, 0, 0, 1};

    auto data = eng::SkeletonData::Parse(kSquares, "squares");
    std::map<std::string, std::shared_ptr<eng::Sprite>> sprites{
        {"red", Solid(kRed)}, {"green", Solid(kGreen)}, {"white", Solid(kWhite)}};
    // The loader gets its sprites from the map, so no asset files are needed; at() throws on a
    // name that is not in it.
    data->LoadSprites([&](std::string_view name) { return sprites.at(std::string(name)); });
    // Created asleep, so that the component finds its skeleton data already set when WakeTree
    // starts it.
    eng::GameObject& go = scene.CreateGameObject("figure", nullptr, false);
    figure = &go.AddComponent<eng::SkeletonAnimation>();
    figure->skeletonData = data;
    scene.WakeTree(go);
  }

  eng::Image Frame() {
    scene.Tick(1.0f / 60);
    return device->ReadPixels();
  }

  std::unique_ptr<eng::RenderDevice> device;  // declared first: outlives the scene
  eng::Scene scene;
  eng::SkeletonAnimation* figure = nullptr;
};

TEST_F(Drawing, SlotsDrawAtTheirBonesInSlotOrder) {
  eng::Image frame = Frame();
  // Along this row the body covers pixels 190 to 290, the patch 265 to 315 and the hand 390 to the
  // right edge. Pixel 215 is therefore body alone, and 270 is where body and patch overlap.
  EXPECT_EQ(frame.At(215, 240), kRed) << "the body around the root";
  // The patch uses the white sprite, so green here also shows that the slot's colour tints what it
  // draws.
  EXPECT_EQ(frame.At(270, 240), kGreen) << "the later slot draws over the body";
  EXPECT_EQ(frame.At(440, 240), kGreen) << "the hand two units right";
  EXPECT_EQ(frame.At(360, 240), kBlack);
  EXPECT_EQ(frame.At(320, 240), kBlack) << "the patch is half a unit wide";
}

TEST_F(Drawing, NegativeObjectScaleMirrorsTheFigure) {
  figure->transform().SetLocalScale({-1, 1, 1});
  eng::Image frame = Frame();
  EXPECT_EQ(frame.At(40, 240), kGreen);
  EXPECT_EQ(frame.At(440, 240), kBlack);
  // Mirrored, the patch spans -0.75 to -0.25 units, pixels 165 to 215, and still lies over the
  // body, which begins at 190.
  EXPECT_EQ(frame.At(210, 240), kGreen) << "the patch moved to the left side";
}

TEST_F(Drawing, HiddenSlotDrawsNothing) {
  figure->Skeleton().SetAttachment("hand", "");
  EXPECT_EQ(Frame().At(440, 240), kBlack);
}

TEST_F(Drawing, OutlineSkinDrawsAWhiteSilhouetteBehindThePartsOnly) {
  EXPECT_EQ(Frame().At(187, 240), kBlack);
  // This skin has an outline but no attachments of its own; the parts still come from the default
  // skin.
  ASSERT_TRUE(figure->Skeleton().SetSkin("skin-outline"));
  eng::Image frame = Frame();
  // The body's left edge is at 190 and the outline is 6 pixels wide, so it covers 184 to 190: 187
  // is inside it, 180 is not.
  EXPECT_EQ(frame.At(187, 240), kWhite) << "3 pixels out of the body";
  EXPECT_EQ(frame.At(180, 240), kBlack) << "no wider than asked";
  EXPECT_EQ(frame.At(215, 240), kRed) << "parts stay on top";
  // 262 lies in the patch's outline, 259 to 265, but also on the body. Red here means the outlines
  // are drawn behind all the parts, not each just before its own part.
  EXPECT_EQ(frame.At(262, 240), kRed) << "a later part's outline never covers an earlier part";
  // 318 is in the outline right of the patch, 315 to 321, and 387 in the one left of the hand, 384
  // to 390.
  EXPECT_EQ(frame.At(318, 240), kWhite) << "every shown part gets one";
  EXPECT_EQ(frame.At(387, 240), kWhite);
}

}  // namespace
