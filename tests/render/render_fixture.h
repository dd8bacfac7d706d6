#pragma once
// A headless device of a chosen size, a scene drawing on it and one camera at the origin.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/render_device.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite.h"

namespace render_test {

inline constexpr eng::Rgba8 kRed{255, 0, 0, 255};
inline constexpr eng::Rgba8 kGreen{0, 255, 0, 255};
inline constexpr eng::Rgba8 kBlue{0, 0, 255, 255};
inline constexpr eng::Rgba8 kWhite{255, 255, 255, 255};

// A square sprite of one colour, `texels` across, `unitsAcross` world units wide.
inline std::shared_ptr<eng::Sprite> SolidSprite(int texels, eng::Rgba8 colour = kWhite, float unitsAcross = 1) {
  eng::Image image(texels, texels);
  for (int y = 0; y < texels; ++y)
    for (int x = 0; x < texels; ++x) image.Set(x, y, colour);
  return eng::Sprite::FromImage(std::move(image), static_cast<float>(texels) / unitsAcross);
}

class RenderFixture : public ::testing::Test {
 protected:
  // `pixelsPerUnit` device pixels per world unit on a width × height screen.
  explicit RenderFixture(int width = 64, int height = 64, float pixelsPerUnit = 16)
      : device(eng::RenderDevice::CreateHeadless(width, height)) {
    eng::Time::Reset();
    scene.Service<eng::RenderSystem>().SetDevice(device.get());
    eng::GameObject& go = scene.CreateGameObject("Main Camera");
    go.SetTag("MainCamera");
    go.transform().SetLocalPosition({0, 0, -10});
    camera = &go.AddComponent<eng::Camera>();
    camera->orthographicSize = static_cast<float>(height) / pixelsPerUnit / 2;
    camera->backgroundColor = {0, 0, 1, 1};
  }

  template <class R>
  R& Add(const std::string& name, eng::Vector3 position = {}) {
    eng::GameObject& go = scene.CreateGameObject(name);
    go.transform().SetLocalPosition(position);
    return go.AddComponent<R>();
  }

  // One frame drawn; the screen's pixels as they stand before Present.
  eng::Image Frame(float dt = 1.0f / 60) {
    scene.Tick(dt);
    return device->ReadPixels();
  }

  std::unique_ptr<eng::RenderDevice> device;  // declared first: outlives the scene
  eng::Scene scene;
  eng::Camera* camera = nullptr;
};

}  // namespace render_test

namespace eng {
inline void PrintTo(const Rgba8& c, std::ostream* os) {
  *os << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
}  // namespace eng
