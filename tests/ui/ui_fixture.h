#pragma once
// A headless screen, a scene drawing on it, the UI types registered, and the pointer driven in
// engine screen pixels (origin bottom-left). The canvas helper scales a 1080×1920 reference to
// the screen, so on the default 540×960 screen one canvas unit is half a pixel.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/content/instantiate.h"
#include "engine/content/template.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/render_device.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/register_ui_components.h"

namespace ui_test {

// Counts the calls of its bound method.
class ClickProbe : public eng::Component {
 public:
  int clicks = 0;
  void OnClick() { ++clicks; }
  static void Describe(eng::Fields<ClickProbe>& f) { f.Method("OnClick", &ClickProbe::OnClick); }
};

inline constexpr float kStep = 1.0f / 60;

class UiFixture : public ::testing::Test {
 protected:
  explicit UiFixture(int width = 540, int height = 960)
      : device(eng::RenderDevice::CreateHeadless(width, height)), width(width), height(height) {
    eng::ComponentRegistry::Global().Add<eng::Transform>().Add<ClickProbe>();
    eng::ui::RegisterUiComponents(eng::ComponentRegistry::Global());
    eng::Time::Reset();
    eng::Input::Reset();
    eng::Input::SetScreenSize(width, height);
    scene.Service<eng::RenderSystem>().SetDevice(device.get());
  }
  ~UiFixture() override { eng::Input::Reset(); }

  // A root canvas scaling the reference resolution to the screen.
  eng::GameObject& MakeCanvas(const std::string& name = "Canvas", float match = 0) {
    eng::GameObject& go = scene.CreateGameObject(name);
    go.AddComponent<eng::ui::Canvas>();
    go.AddComponent<eng::ui::CanvasScaler>().matchWidthOrHeight = match;
    return go;
  }
  // A child with a rectangle of `size` canvas units centred at `position` from the parent's centre.
  eng::GameObject& MakeRect(const std::string& name, eng::GameObject& parent, eng::Vector2 position,
                            eng::Vector2 size) {
    eng::GameObject& go = scene.CreateGameObject(name, &parent.transform());
    auto& rt = go.AddComponent<eng::ui::RectTransform>();
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return go;
  }
  eng::ui::Image& MakeImage(const std::string& name, eng::GameObject& parent, eng::Vector2 position,
                            eng::Vector2 size, eng::Color color = {}) {
    auto& image = MakeRect(name, parent, position, size).AddComponent<eng::ui::Image>();
    image.color = color;
    return image;
  }
  eng::GameObject* Load(const std::string& json) {
    std::shared_ptr<eng::Template> t = eng::Template::Parse(json, "Test.json");
    return t ? eng::Instantiate(*t) : nullptr;
  }

  void Frame(float dt = kStep) {
    eng::Input::BeginFrame();
    scene.Tick(dt);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Each applies one pointer event, then runs a frame.
  void Down(eng::Vector2 p) {
    eng::Input::BeginFrame();
    eng::Input::PointerDown(p.x, static_cast<float>(height) - p.y);
    scene.Tick(kStep);
  }
  void MoveTo(eng::Vector2 p) {
    eng::Input::BeginFrame();
    eng::Input::PointerMove(p.x, static_cast<float>(height) - p.y);
    scene.Tick(kStep);
  }
  void Up(eng::Vector2 p) {
    eng::Input::BeginFrame();
    eng::Input::PointerUp(p.x, static_cast<float>(height) - p.y);
    scene.Tick(kStep);
  }
  // A press at `from`, a drag to `to` in `steps` frames, and a release there.
  void Drag(eng::Vector2 from, eng::Vector2 to, int steps = 6) {
    Down(from);
    for (int i = 1; i <= steps; ++i) MoveTo(eng::Vector2::Lerp(from, to, static_cast<float>(i) / steps));
    Up(to);
  }
  void Tap(eng::Vector2 p) {
    Down(p);
    Up(p);
  }

  std::unique_ptr<eng::RenderDevice> device;  // first: outlives the scene
  eng::Scene scene;
  int width, height;
};

}  // namespace ui_test
