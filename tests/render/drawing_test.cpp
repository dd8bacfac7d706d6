/*
 * Draws small scenes and checks single pixels of the result: cameras drawing to the screen or into
 * render textures, sorting, hidden renderers, overlays, and devices that come and go. Most tests
 * place solid sprites through the fixture, call Frame() and probe well inside the shapes, away
 * from blended edges. Two coordinate systems meet here: images are read with rows from the top,
 * while world, overlay and read-back rectangles count up from the bottom. The last two tests make
 * their own devices.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/draw_context.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite_renderer.h"
#include "render_fixture.h"

namespace {

using eng::Image;
using eng::RenderTexture;
using eng::SpriteRenderer;
using render_test::kBlue;
using render_test::kGreen;
using render_test::kRed;
using render_test::SolidSprite;

// 64×64 pixels, 16 per world unit: a one-unit sprite covers 16×16 pixels.
class Drawing : public render_test::RenderFixture {};

TEST_F(Drawing, CameraDrawsIntoItsRenderTextureAndReadsBack) {
  auto target = std::make_shared<RenderTexture>(64, 64);
  camera->targetTexture = target;
  Add<SpriteRenderer>("red", {-1, -1, 0}).sprite = SolidSprite(16, kRed);  // world [-1.5, -0.5]²
  Image screen = Frame();

  Image all = target->ReadPixels();
  ASSERT_EQ(all.width, 64);
  ASSERT_EQ(all.height, 64);
  // Pixels 8..23 across and, rows counted from the top, 40..55 down; stay off the edges.
  EXPECT_EQ(all.At(10, 42), kRed);
  EXPECT_EQ(all.At(21, 53), kRed);
  EXPECT_EQ(all.At(16, 36), kBlue);
  EXPECT_EQ(all.At(27, 48), kBlue);
  EXPECT_EQ(all.At(48, 16), kBlue);
  EXPECT_EQ(screen.At(16, 48), (eng::Rgba8{0, 0, 0, 255})) << "the screen does not get the camera's picture";

  // Rectangles count from the bottom-left, like screen points.
  Image lowerLeft = target->ReadPixels({0, 0, 32, 32});
  ASSERT_EQ(lowerLeft.width, 32);
  // The rectangle holds the bottom 32 rows, so its (16, 16) is (16, 48) in the whole picture,
  // inside the red sprite. The next rectangle is the top-right quarter, where (16, 16) is (48,
  // 16).
  EXPECT_EQ(lowerLeft.At(16, 16), kRed);
  EXPECT_EQ(target->ReadPixels({32, 32, 32, 32}).At(16, 16), kBlue);
  EXPECT_EQ(target->ReadPixels({60, 60, 10, 10}).width, 4) << "clipped to the texture";

  auto captured = target->ToSprite(64);
  ASSERT_NE(captured, nullptr);
  // At 64 pixels per unit the 64-pixel picture becomes a sprite one unit wide.
  EXPECT_EQ(captured->texture().image().At(16, 48), kRed);
  EXPECT_FLOAT_EQ(captured->size().x, 1);
}

TEST_F(Drawing, DisabledCaptureCameraDrawsOnlyWhenAskedTo) {
  eng::GameObject& go = scene.CreateGameObject("capture");
  eng::Camera& capture = go.AddComponent<eng::Camera>();
  capture.backgroundColor = {0, 1, 0, 1};
  capture.targetTexture = std::make_shared<RenderTexture>(32, 32);
  capture.SetEnabled(false);
  Add<SpriteRenderer>("red").sprite = SolidSprite(16, kRed);

  EXPECT_EQ(Frame().At(32, 32), kRed) << "the main camera draws as usual";
  eng::LogCapture log;
  // Frame() has skipped the disabled camera, so its texture was never drawn into: reading it gives
  // an empty image and one warning.
  EXPECT_TRUE(capture.targetTexture->ReadPixels().empty());
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);

  capture.Render();
  Image shot = capture.targetTexture->ReadPixels();
  // This camera keeps the default half height of 5, so 32 rows span 10 units at 3.2 pixels each.
  // The one-unit sprite covers only about 14.4 to 17.6, and (2, 2) shows the background.
  EXPECT_EQ(shot.At(16, 16), kRed);
  EXPECT_EQ(shot.At(2, 2), kGreen);
}

struct SortCase {
  int firstOrder, secondOrder;
  eng::Rgba8 top;
};

class SortOrder : public render_test::RenderFixture, public ::testing::WithParamInterface<SortCase> {};

// Both sprites cover the same pixels at the centre, so the colour there tells which was drawn
// last.
TEST_P(SortOrder, HigherOrderDrawsOnTopAndTiesGoToTheLaterRenderer) {
  SpriteRenderer& first = Add<SpriteRenderer>("first");
  first.sprite = SolidSprite(16, kRed);
  first.sortingOrder = GetParam().firstOrder;
  SpriteRenderer& second = Add<SpriteRenderer>("second");
  second.sprite = SolidSprite(16, kGreen);
  second.sortingOrder = GetParam().secondOrder;
  EXPECT_EQ(Frame().At(32, 32), GetParam().top);
}

INSTANTIATE_TEST_SUITE_P(Cases, SortOrder,
                         ::testing::Values(SortCase{0, 0, kGreen}, SortCase{1, 0, kRed}, SortCase{-3, -5, kRed},
                                           SortCase{0, 2, kGreen}, SortCase{-1, 0, kGreen}));

TEST_F(Drawing, EqualOrdersFollowCreationNotHierarchy) {
  eng::GameObject& parent = scene.CreateGameObject("parent");
  // A walk down the hierarchy would reach the green child first, through its older parent, and
  // leave red on top. Creation order draws green last.
  Add<SpriteRenderer>("made first, listed last").sprite = SolidSprite(16, kRed);
  eng::GameObject& child = scene.CreateGameObject("made last, listed first", &parent.transform());
  child.AddComponent<SpriteRenderer>().sprite = SolidSprite(16, kGreen);
  EXPECT_EQ(Frame().At(32, 32), kGreen);
}

TEST_F(Drawing, HiddenRenderersAreNotDrawn) {
  SpriteRenderer& disabled = Add<SpriteRenderer>("disabled", {-1, 0, 0});
  disabled.sprite = SolidSprite(16, kRed);
  disabled.SetEnabled(false);
  SpriteRenderer& inactive = Add<SpriteRenderer>("inactive", {1, 0, 0});
  inactive.sprite = SolidSprite(16, kRed);
  inactive.gameObject().SetActive(false);
  SpriteRenderer& culled = Add<SpriteRenderer>("culled", {0, 1, 0});
  culled.sprite = SolidSprite(16, kRed);
  culled.gameObject().SetLayer(8);
  // One bit per layer: every layer but 8 stays visible. The sprite one unit up would otherwise
  // show 16 rows above the centre, at row 16.
  camera->cullingMask = ~(1 << 8);

  Image frame = Frame();
  EXPECT_EQ(frame.At(16, 32), kBlue);
  EXPECT_EQ(frame.At(48, 32), kBlue);
  EXPECT_EQ(frame.At(32, 16), kBlue);
}

TEST_F(Drawing, OverlaysDrawInScreenPixelsOverTheCameras) {
  struct Corner final : eng::ScreenOverlay {
    // Ten pixels up from the bottom is rows 54 to 63 of the image, so the probe at row 58 hits it
    // and row 5 does not.
    void DrawOverlay(eng::DrawContext& screen) override { screen.FillQuad({}, {0, 0}, {10, 10}, {0, 1, 0, 1}); }
  } corner;
  Add<SpriteRenderer>("covers the screen").sprite = SolidSprite(4, kRed, 4);
  scene.Service<eng::RenderSystem>().AddOverlay(corner);
  Image frame = Frame();
  EXPECT_EQ(frame.At(5, 58), kGreen) << "screen y counts up from the bottom";
  EXPECT_EQ(frame.At(5, 5), kRed);

  // The overlay was registered by reference and lives on this test's stack, while the scene
  // belongs to the fixture and outlives it, so it has to be taken out before the test returns.
  scene.Service<eng::RenderSystem>().RemoveOverlay(corner);
  EXPECT_EQ(Frame().At(5, 58), kRed);
}

TEST(DeviceLifetime, SharedSpriteDrawsOnANewDeviceAfterTheOldOneIsGone) {
  auto sprite = SolidSprite(16, kRed);
  for (int round = 0; round < 2; ++round) {
    // Destroyed at the end of each round while the sprite lives on, so in the second round nothing
    // the sprite kept from the first device may be used.
    auto device = eng::RenderDevice::CreateHeadless(32, 32);
    eng::Affine2 sixteenPixelsPerUnit;
    sixteenPixelsPerUnit.a = sixteenPixelsPerUnit.d = 16;
    eng::DrawContext ctx(*device, sixteenPixelsPerUnit, 32);
    // Half of its 16 pixels fall off each of two edges, leaving pixels 0 to 7 visible.
    ctx.DrawSprite(*sprite, {}, {1, 1, 1, 1});  // centred on the top-left corner
    EXPECT_EQ(device->ReadPixels().At(4, 4), kRed) << "round " << round;
  }
}

}  // namespace

namespace {

// The dummy video driver gives windows a framebuffer, so the program's path runs here too.
TEST(WindowDevice, DrawsIntoTheWindowAndFollowsItsSize) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("render test", 0, 0, 48, 80, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  {
    // The inner block ends the device's life before the window it draws into is destroyed.
    auto device = eng::RenderDevice::CreateForWindow(window);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->width(), 48);
    EXPECT_EQ(device->height(), 80);
    device->Clear({1, 0, 0, 1});
    eng::DrawContext::ForScreen(*device).FillQuad({}, {0, 0}, {10, 10}, {0, 1, 0, 1});
    // Read before Present, since SDL does not promise the back buffer's contents afterwards.
    Image frame = device->ReadPixels();
    EXPECT_EQ(frame.At(40, 10), kRed);
    EXPECT_EQ(frame.At(5, 75), kGreen);
    device->Present();
  }
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
