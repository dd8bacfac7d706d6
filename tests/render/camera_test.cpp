/*
 * Checks how a camera maps between screen points, world points and device pixels, which camera
 * counts as the main one, and what a camera does without a device. The conversion cases give the
 * scene's render system a headless device first, because the aspect comes from its size. Each
 * point then goes from screen to world and back, and through the drawing map as well.
 */
#include <gtest/gtest.h>

#include "render_fixture.h"

namespace {

using eng::Camera;
using eng::RenderDevice;
using eng::RenderSystem;
using eng::Scene;
using eng::Vector3;

// Screen points count from the bottom-left in pixels, and their z is the distance in front of the
// camera: z 10 seen from a camera at -10 is world z 0.
struct ConversionCase {
  int width, height;
  float orthographicSize;
  Vector3 cameraPosition;
  Vector3 screen;
  Vector3 world;
  float aspect;
};

class CameraConversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(CameraConversion, ScreenToWorldAndBackAtTheDeviceAspect) {
  const ConversionCase& c = GetParam();
  // Declared before the scene, so it is destroyed after it; the render system is handed only a raw
  // pointer.
  auto device = RenderDevice::CreateHeadless(c.width, c.height);
  Scene scene;
  scene.Service<RenderSystem>().SetDevice(device.get());
  eng::GameObject& go = scene.CreateGameObject("cam");
  go.transform().SetLocalPosition(c.cameraPosition);
  Camera& camera = go.AddComponent<Camera>();
  camera.orthographicSize = c.orthographicSize;

  EXPECT_NEAR(camera.aspect(), c.aspect, 1e-4f);
  Vector3 world = camera.ScreenToWorldPoint(c.screen);
  EXPECT_NEAR(world.x, c.world.x, 1e-4f);
  EXPECT_NEAR(world.y, c.world.y, 1e-4f);
  EXPECT_NEAR(world.z, c.world.z, 1e-4f);

  Vector3 back = camera.WorldToScreenPoint(world);
  EXPECT_NEAR(back.x, c.screen.x, 1e-3f);
  EXPECT_NEAR(back.y, c.screen.y, 1e-3f);
  EXPECT_NEAR(back.z, c.screen.z, 1e-4f);

  // The drawing map agrees, with device rows counted from the top.
  Vector3 pixel = camera.WorldToTargetPixels().Apply(world);
  EXPECT_NEAR(pixel.x, c.screen.x, 1e-3f);
  EXPECT_NEAR(pixel.y, static_cast<float>(c.height) - c.screen.y, 1e-3f);
}

// Pixels per unit are height / (2 × orthographicSize). In the square case that is 64 / 4 = 16, so
// screen (48, 16) is (48 - 32) / 16 = 1 right and 1 down from the centre.
INSTANTIATE_TEST_SUITE_P(
    Aspects, CameraConversion,
    ::testing::Values(
        // Portrait reference: 192 pixels per unit; the centre is the camera, corners are ±(2.8125, 5).
        ConversionCase{1080, 1920, 5, {0, 0, -10}, {540, 960, 10}, {0, 0, 0}, 0.5625f},
        ConversionCase{1080, 1920, 5, {0, 0, -10}, {0, 0, 10}, {-2.8125f, -5, 0}, 0.5625f},
        ConversionCase{1080, 1920, 5, {0, 0, -10}, {1080, 1920, 10}, {2.8125f, 5, 0}, 0.5625f},
        // Half size, moved camera: the top-left corner.
        ConversionCase{540, 960, 5, {2, -1, -10}, {0, 960, 0}, {-0.8125f, 4, -10}, 0.5625f},
        // Landscape: the height still spans 2 × orthographicSize.
        ConversionCase{1920, 1080, 5, {0, 0, 0}, {1920, 0, 0}, {960.0f / 108, -5, 0}, 1920.0f / 1080},
        // Square, zoomed in.
        ConversionCase{64, 64, 2, {0, 0, -10}, {48, 16, 10}, {1, -1, 0}, 1}));

TEST(CameraMain, PrefersTheEnabledCameraTaggedMainCamera) {
  Scene scene;
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& first = scene.CreateGameObject("first").AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), &first) << "with no tagged camera, the first one";

  eng::GameObject& tagged = scene.CreateGameObject("tagged");
  tagged.SetTag("MainCamera");
  Camera& main = tagged.AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), &main);

  main.SetEnabled(false);
  EXPECT_EQ(Camera::main(), &first);
  // The camera itself is enabled again, so only its object's inactive state can rule it out.
  tagged.SetActive(false);
  main.SetEnabled(true);
  EXPECT_EQ(Camera::main(), &first) << "an inactive object's camera is not the main one";
}

TEST(CameraWithoutDevice, UsesThePortraitReferenceScreenAndDrawsNothing) {
  Scene scene;
  Camera& camera = scene.CreateGameObject("cam").AddComponent<Camera>();
  EXPECT_FLOAT_EQ(camera.aspect(), 1080.0f / 1920.0f);
  Vector3 corner = camera.ScreenToWorldPoint({1080, 1920, 0});
  EXPECT_NEAR(corner.x, 2.8125f, 1e-4f);
  EXPECT_NEAR(corner.y, 5, 1e-4f);
  scene.Service<RenderSystem>();
  scene.Tick(0.1f);  // no device: the draw phase is skipped
}

}  // namespace
