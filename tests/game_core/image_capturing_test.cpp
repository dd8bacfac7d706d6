/*
 * Checks that a screenshot request ends as a PNG in the cache folder holding what the capture
 * camera sees. The fixture sets up a small headless screen, a camera with a plain red background
 * that skips the UI layer, and a capturing component that uses this camera. A capture test asks
 * for a rectangle, ticks one frame so that the picture is taken and written, and then looks for
 * the file. The device and the data folder must be set before the capturing component wakes and be
 * released again at the end.
 */
#include "game/core/capture/image_capturing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/render_device.h"
#include "engine/render/render_system.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/data_paths.h"
#include "game/core/game_controller/game_controller.h"
#include "store/temp_folder.h"

namespace {

// The two sides differ, so swapping width and height would be noticed, and both are over the
// 64-pixel minimum, so a full-screen capture is accepted.
constexpr int kWidth = 128;
constexpr int kHeight = 96;
constexpr eng::Rgba8 kRed{255, 0, 0, 255};
constexpr eng::Rgba8 kGreen{0, 255, 0, 255};

class ImageCapturingTest : public ::testing::Test {
 protected:
  ImageCapturingTest() : device(eng::RenderDevice::CreateHeadless(kWidth, kHeight)) {
    eng::Time::Reset();
    eng::DataPaths::SetDataDir(folder.Path());
    // The component makes its render texture when it wakes, with the screen's size, so the device
    // has to be there first.
    scene.Service<eng::RenderSystem>().SetDevice(device.get());
    eng::GameObject& cam = scene.CreateGameObject("CaptureCamera");
    cam.transform().SetLocalPosition({0, 0, -10});
    camera = &cam.AddComponent<eng::Camera>();
    camera->backgroundColor = {1, 0, 0, 1};
    // Sets the bit of every layer except UI.
    camera->cullingMask = ~(1 << eng::LayerMask::NameToLayer("UI"));
    // Created asleep so that captureCamera can be assigned before WakeTree wakes it.
    eng::GameObject& go = scene.CreateGameObject("ImageCapturing", nullptr, false);
    capturing = &go.AddComponent<game::ImageCapturing>();
    capturing->captureCamera = camera;
    scene.WakeTree(go);
  }
  // The data folder is a process-wide setting, so it is cleared for the next test. The body runs
  // before the members are destroyed, so the scene is still alive when it gives up the device.
  ~ImageCapturingTest() override {
    scene.Service<eng::RenderSystem>().SetDevice(nullptr);
    eng::DataPaths::SetDataDir({});
  }

  std::filesystem::path File() const { return eng::DataPaths::Cache() / "shared img.png"; }
  // Empty when there is no file, which lets a test tell a capture that was never written from one
  // with the wrong content.
  std::optional<eng::Image> Saved() const {
    if (!std::filesystem::exists(File())) return std::nullopt;
    return eng::LoadImageFile(File().string());
  }

  test::TempFolder folder;
  std::unique_ptr<eng::RenderDevice> device;  // outlives the scene
  eng::Scene scene;
  eng::LogCapture log;
  eng::Camera* camera = nullptr;
  game::ImageCapturing* capturing = nullptr;
};

TEST_F(ImageCapturingTest, TheRenderTargetHasTheScreensSize) {
  ASSERT_TRUE(capturing->renderTexture);
  EXPECT_EQ(capturing->renderTexture->width(), kWidth);
  EXPECT_EQ(capturing->renderTexture->height(), kHeight);
}

// The request itself writes nothing: the file must be missing right after the call and present
// after one tick. Afterwards the camera must have no target texture, or it would go on drawing
// into the capture instead of the screen, and the cached texture must be gone.
TEST_F(ImageCapturingTest, TheFileIsWrittenAtTheEndOfTheFrameWithWhatTheCaptureCameraSees) {
  eng::GameObject& label = scene.CreateGameObject("Label");
  label.SetLayer(eng::LayerMask::NameToLayer("UI"));
  eng::Image white(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) white.Set(x, y, {255, 255, 255, 255});
  // A white sprite in the middle of the view: if the UI layer were drawn, the centre pixel read
  // below would be white instead of red.
  label.AddComponent<eng::SpriteRenderer>().sprite = eng::Sprite::FromImage(std::move(white), 8);

  capturing->TakeLevelScreenshot({0, 0, kWidth, kHeight});
  EXPECT_FALSE(std::filesystem::exists(File()));
  scene.Tick(1.0f / 64);
  std::optional<eng::Image> saved = Saved();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->width, kWidth);
  EXPECT_EQ(saved->height, kHeight);
  EXPECT_EQ(saved->At(kWidth / 2, kHeight / 2), kRed)
      << "the capture camera does not draw the UI layer";
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "capture: saved " + File().string()));
  EXPECT_EQ(camera->targetTexture, nullptr);
  EXPECT_FALSE(capturing->cachedTexture);
}

TEST_F(ImageCapturingTest, ASecondCaptureReplacesTheFirst) {
  capturing->TakeLevelScreenshot({0, 0, kWidth, kHeight});
  scene.Tick(1.0f / 64);
  // A different background tells the two pictures apart, as both go to the same file name; a stale
  // first file would still read red.
  camera->backgroundColor = {0, 1, 0, 1};
  capturing->TakeLevelScreenshot({0, 0, kWidth, kHeight});
  scene.Tick(1.0f / 64);
  std::optional<eng::Image> saved = Saved();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->At(0, 0), kGreen);
}

struct SizeCase {
  int width, height;
  bool writes;
};

class ImageCapturingSize : public ImageCapturingTest,
                           public ::testing::WithParamInterface<SizeCase> {};

TEST_P(ImageCapturingSize, ARectangleUnder64PixelsEitherWayWritesNothing) {
  capturing->TakeLevelScreenshot({0, 0, GetParam().width, GetParam().height});
  scene.Tick(1.0f / 64);
  EXPECT_EQ(std::filesystem::exists(File()), GetParam().writes);
  if (GetParam().writes) {
    EXPECT_EQ(Saved()->width, GetParam().width);
  }
}

// Being short on one side is enough to refuse: 63 by 90 and 90 by 63 write nothing, and 64 by 64
// is the smallest size accepted.
INSTANTIATE_TEST_SUITE_P(Table, ImageCapturingSize,
                         ::testing::Values(SizeCase{63, 90, false}, SizeCase{90, 63, false},
                                           SizeCase{64, 64, true}));

// A missing camera must end in a logged error that names the object, not in a crash or an empty
// file.
TEST_F(ImageCapturingTest, WithoutACaptureCameraNothingIsWrittenAndTheLogSaysWhy) {
  capturing->captureCamera = nullptr;
  capturing->TakeLevelScreenshot({0, 0, kWidth, kHeight});
  scene.Tick(1.0f / 64);
  EXPECT_FALSE(std::filesystem::exists(File()));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error,
                           "capture: \"ImageCapturing\" has no capture camera; no picture taken"));
}

// CapturePose2 takes no rectangle, so the controller has to work out the full 128 by 96 itself. It
// is given the capturing component before it wakes.
TEST_F(ImageCapturingTest, TheControllersShareCaptureTakesTheWholeScreen) {
  eng::GameObject& go = scene.CreateGameObject("GameController", nullptr, false);
  game::GameController& gc = go.AddComponent<game::GameController>();
  gc.imageCapturing = capturing;
  scene.WakeTree(go);
  gc.CapturePose2();
  scene.Tick(1.0f / 64);
  std::optional<eng::Image> saved = Saved();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->width, kWidth);
  EXPECT_EQ(saved->height, kHeight);
}

}  // namespace
