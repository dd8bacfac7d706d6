// A frame that repeats the last one is not drawn again; draws hidden under an opaque full-screen
// draw are not run; both keep the right pixels on the screen and in render textures.
#include <gtest/gtest.h>

#include "engine/render/render_texture.h"
#include "engine/render/sprite_renderer.h"
#include "render_fixture.h"

namespace {

using eng::RenderDevice;
using render_test::kBlue;
using render_test::kGreen;
using render_test::kRed;

class Frames : public ::testing::Test {
 protected:
  std::unique_ptr<RenderDevice> device = RenderDevice::CreateHeadless(8, 8);

  bool DrawFill(eng::Rgba8 colour) {
    device->BeginFrame();
    device->FillRect({0, 0, 8, 8}, colour);
    return device->EndFrame();
  }
};

TEST_F(Frames, ARepeatedFrameIsNotDrawnAndTheScreenKeepsItsPicture) {
  EXPECT_TRUE(DrawFill(kRed));
  EXPECT_FALSE(DrawFill(kRed));
  EXPECT_EQ(device->ReadPixels().At(3, 3), kRed);
  EXPECT_TRUE(DrawFill(kGreen));
  EXPECT_EQ(device->ReadPixels().At(3, 3), kGreen);

  // A draw outside a frame leaves the screen in a state the next frame cannot rely on.
  device->Clear({0, 0, 1, 1});
  EXPECT_TRUE(DrawFill(kGreen));
  EXPECT_EQ(device->ReadPixels().At(3, 3), kGreen);
  device->Invalidate();
  EXPECT_TRUE(DrawFill(kGreen));
}

TEST_F(Frames, AnOpaqueFullScreenDrawHidesOnlyTheScreenDrawsBeforeIt) {
  eng::RenderTexture target(8, 8);
  auto red = render_test::SolidSprite(4, kRed);
  device->BeginFrame();
  device->SetTarget(&target);
  device->Clear({1, 0, 0, 1});
  device->SetTarget(nullptr);
  device->Copy(red->texture(), {0, 0, 4, 4});
  device->FillRect({0, 0, 8, 8}, kBlue);
  device->Copy(red->texture(), {4, 4, 4, 4});
  EXPECT_TRUE(device->EndFrame());
  eng::Image screen = device->ReadPixels();
  EXPECT_EQ(screen.At(1, 1), kBlue);
  EXPECT_EQ(screen.At(6, 6), kRed);
  EXPECT_EQ(target.ReadPixels().At(1, 1), kRed) << "a render texture's draws stay";
}

class SceneFrames : public render_test::RenderFixture {};

TEST_F(SceneFrames, MovingASpriteDrawsAgainAndReadBackFollowsIt) {
  auto& r = Add<eng::SpriteRenderer>("red");
  r.sprite = render_test::SolidSprite(16, kRed);
  EXPECT_EQ(Frame().At(32, 32), kRed);
  EXPECT_EQ(Frame().At(32, 32), kRed) << "the kept picture";
  r.transform().SetLocalPosition({1.5f, 0, 0});
  eng::Image moved = Frame();
  EXPECT_EQ(moved.At(32, 32), kBlue);
  EXPECT_EQ(moved.At(32 + 24, 32), kRed);
}

}  // namespace
