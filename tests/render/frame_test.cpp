// A frame that repeats the last one is not drawn again; draws hidden under an opaque full-screen
// draw are not run; both keep the right pixels on the screen and in render textures.
#include <SDL.h>

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/render_texture.h"
#include "engine/render/draw_context.h"
#include "engine/render/renderer.h"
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

// One colour, replaced in place, the way a video's frames are.
class FillTexture final : public eng::Texture {
 public:
  FillTexture() : Texture(8, 8) {}
  void Fill(eng::Rgba8 colour) {
    m_colour = colour;
    PixelsChanged();
    SDL_Texture* texture = nullptr;
    if (LastDevice(&texture)) Upload(texture);
  }

 protected:
  SDL_Texture* Create(RenderDevice& device) override {
    SDL_Texture* texture =
        SDL_CreateTexture(device.renderer(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, 8, 8);
    if (texture) Upload(texture);
    return texture;
  }

 private:
  void Upload(SDL_Texture* texture) const {
    std::vector<eng::Rgba8> pixels(64, m_colour);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), 8 * 4);
  }
  eng::Rgba8 m_colour = kRed;
};

TEST_F(Frames, ATextureReplacedInPlaceIsDrawnAgain) {
  FillTexture video;
  auto frame = [&] {
    device->BeginFrame();
    device->Copy(video, {0, 0, 8, 8});
    return device->EndFrame();
  };
  EXPECT_TRUE(frame());
  EXPECT_FALSE(frame());
  video.Fill(kGreen);
  EXPECT_TRUE(frame());
  EXPECT_EQ(device->ReadPixels().At(4, 4), kGreen);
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

TEST_F(SceneFrames, RedrawingOnlyTheChangedAreasGivesTheSamePictureAsAWholeFrame) {
  auto& still = Add<eng::SpriteRenderer>("still", {-0.5f, 0.5f, 0});
  still.sprite = render_test::SolidSprite(16, kGreen);
  auto& moving = Add<eng::SpriteRenderer>("moving", {0, -1, 0});
  moving.sprite = render_test::SolidSprite(16, kRed);
  moving.color = {1, 1, 1, 0.5f};  // blended over what lies under it
  Frame();
  for (float x : {0.3f, 0.45f, 1.2f}) {
    moving.transform().SetLocalPosition({x, -0.8f, 0});
    moving.transform().SetLocalRotation(x * 40);
    eng::Image partial = Frame();
    device->Invalidate();
    eng::Image whole = Frame();
    EXPECT_EQ(partial.rgba, whole.rgba) << x;
  }
}

// Frame after frame of the same few moving draws, between still ones under and over them: the
// frames start from a kept picture of the still draws under the first moving one, whether drawn
// in places or whole, and each must come out as a frame drawn from nothing does.
TEST_F(SceneFrames, FramesDrawnOverAKeptPictureOfTheStillDrawsMatchFramesDrawnFromNothing) {
  auto& under = Add<eng::SpriteRenderer>("under", {-0.5f, 0.5f, 0});
  under.sprite = render_test::SolidSprite(24, kGreen);
  auto& first = Add<eng::SpriteRenderer>("first", {0, -1, 0});
  first.sprite = render_test::SolidSprite(12, kRed);
  first.color = {1, 1, 1, 0.5f};
  auto& over = Add<eng::SpriteRenderer>("over", {0.2f, -0.6f, 0});
  over.sprite = render_test::SolidSprite(10, kBlue);
  over.color = {1, 1, 1, 0.6f};
  auto& second = Add<eng::SpriteRenderer>("second", {0.8f, 0.8f, 0});
  second.sprite = render_test::SolidSprite(8, kRed);
  auto pose = [&](int step) {
    const float t = static_cast<float>(std::min(step, 3));
    // The still draw under the movers moves on the fourth frame, drawn whole, and on the seventh,
    // drawn in places: each time the picture is made again. From the fourth frame on the first
    // mover stands still, so the first draw that changes comes later than the picture reaches.
    first.transform().SetLocalPosition({0.1f * t, -1 + 0.05f * t, 0});
    second.transform().SetLocalPosition({0.8f - 0.1f * static_cast<float>(step), 0.8f, 0});
    under.transform().SetLocalPosition({step >= 7 ? -0.3f : step >= 4 ? -0.4f : -0.5f, 0.5f, 0});
  };
  constexpr int kSteps = 10;
  std::vector<eng::Image> kept;
  pose(0);
  Frame();
  for (int step = 1; step <= kSteps; ++step) {
    pose(step);
    if (step == 4 || step == 9) device->Invalidate();  // drawn whole, over the picture
    kept.push_back(Frame());
  }
  for (int step = 1; step <= kSteps; ++step) {
    pose(step);
    device->Clear({0, 0, 0, 1});  // outside a frame: nothing kept can be trusted
    EXPECT_EQ(kept[static_cast<size_t>(step - 1)].rgba, Frame().rgba) << "frame " << step;
  }
}

// Counts its draws; draws nothing.
class CountingRenderer final : public eng::Renderer {
 public:
  int draws = 0;
  void Draw(eng::DrawContext&) override { ++draws; }
};

// Fills the screen with a colour, like a menu's background.
class Backdrop final : public eng::ScreenOverlay {
 public:
  eng::Rgba8 colour = kGreen;
  void DrawOverlay(eng::DrawContext& screen) override {
    screen.device().FillRect({0, 0, 64, 64}, colour);
  }
};

TEST_F(SceneFrames, ACameraUnderAnOpaqueFullScreenOverlayIsNotDrawn) {
  auto& counter = Add<CountingRenderer>("counter");
  Backdrop backdrop;
  scene.Service<eng::RenderSystem>().AddOverlay(backdrop);
  EXPECT_EQ(Frame().At(5, 5), kGreen);
  EXPECT_EQ(counter.draws, 0);

  backdrop.colour.a = 128;  // see-through: the world shows under it
  Frame();
  EXPECT_EQ(counter.draws, 1);

  backdrop.colour.a = 255;
  camera->targetTexture = std::make_shared<eng::RenderTexture>(64, 64);
  Frame();
  EXPECT_EQ(counter.draws, 2) << "a camera drawing into a texture is not hidden";
  EXPECT_EQ(camera->targetTexture->ReadPixels().At(5, 5), kBlue);
  scene.Service<eng::RenderSystem>().RemoveOverlay(backdrop);
}

}  // namespace
