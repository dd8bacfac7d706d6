// Canvas scaling and rectangle layout: where anchors, pivots, sizes and moves put things on the
// screen.
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

using eng::Vector2;
using eng::ui::Rect;
using eng::ui::RectTransform;

class LayoutTest : public UiFixture {};

// The name of a table row as a test name.
std::string CaseName(std::string name) {
  for (char& ch : name)
    if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}

struct ScalerCase {
  const char* screen;
  Vector2 size;
  float match;
  float factor;
};

class ScalerFactor : public UiFixture, public ::testing::WithParamInterface<ScalerCase> {};

TEST_P(ScalerFactor, BlendsWidthAndHeightLogarithmically) {
  const ScalerCase& c = GetParam();
  auto& scaler = scene.CreateGameObject("Canvas").AddComponent<eng::ui::CanvasScaler>();
  scaler.matchWidthOrHeight = c.match;
  EXPECT_NEAR(scaler.ScaleFactor(c.size), c.factor, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScalerFactor,
    ::testing::Values(ScalerCase{"9x16 reference width", {1080, 1920}, 0, 1},
                      ScalerCase{"9x16 reference height", {1080, 1920}, 1, 1},
                      ScalerCase{"9x16 half width", {540, 960}, 0, 0.5f},
                      ScalerCase{"9x16 half height", {540, 960}, 1, 0.5f},
                      ScalerCase{"9x19.5 width", {1080, 2340}, 0, 1},
                      ScalerCase{"9x19.5 height", {1080, 2340}, 1, 1.21875f},
                      ScalerCase{"9x19.5 halfway", {1080, 2340}, 0.5f, 1.103970f},
                      ScalerCase{"9x19.5 small width", {720, 1560}, 0, 0.666667f},
                      ScalerCase{"9x19.5 small height", {720, 1560}, 1, 0.8125f}),
    [](const auto& info) { return CaseName(info.param.screen); });

TEST_F(LayoutTest, CanvasCoversTheScreenAndFollowsItsSize) {
  eng::GameObject& canvas = MakeCanvas();
  auto& top = *MakeRect("Top", canvas, {0, -50}, {200, 100}).GetComponent<RectTransform>();
  top.anchorMin = top.anchorMax = {0.5f, 1};
  Frame();
  EXPECT_EQ(canvas.GetComponent<RectTransform>()->rect().size, (Vector2{1080, 1920}));
  EXPECT_EQ(top.ScreenRect(), (Rect{{220, 910}, {100, 50}}));

  // A taller phone: with the width matched, the canvas grows taller and the bar follows the top.
  auto tall = eng::RenderDevice::CreateHeadless(1080, 2340);
  scene.Service<eng::RenderSystem>().SetDevice(tall.get());
  Frame();
  EXPECT_EQ(canvas.GetComponent<RectTransform>()->rect().size, (Vector2{1080, 2340}));
  EXPECT_EQ(top.ScreenRect(), (Rect{{440, 2240}, {200, 100}}));
  scene.Service<eng::RenderSystem>().SetDevice(device.get());
}

struct LayoutCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect canvasRect;  // expected, in canvas units from the canvas's centre
};

class RectLayout : public UiFixture, public ::testing::WithParamInterface<LayoutCase> {};

// The parent panel spans (-100, -500) to (300, 100) in canvas units; the screen shows canvas
// units at half size around its centre (270, 480).
TEST_P(RectLayout, PlacesTheRectangleInItsParent) {
  const LayoutCase& c = GetParam();
  eng::GameObject& panel = MakeRect("Panel", MakeCanvas(), {100, -200}, {400, 600});
  eng::GameObject& child = scene.CreateGameObject("Child", &panel.transform());
  auto& rt = child.AddComponent<RectTransform>();
  rt.anchorMin = c.anchorMin;
  rt.anchorMax = c.anchorMax;
  rt.pivot = c.pivot;
  rt.anchoredPosition = c.anchoredPosition;
  rt.sizeDelta = c.sizeDelta;
  Frame();
  EXPECT_EQ(rt.rect().size, c.canvasRect.size);
  Rect expected{Vector2{270, 480} + c.canvasRect.min * 0.5f, c.canvasRect.size * 0.5f};
  Rect got = rt.ScreenRect();
  EXPECT_NEAR(got.min.x, expected.min.x, 1e-3f);
  EXPECT_NEAR(got.min.y, expected.min.y, 1e-3f);
  EXPECT_NEAR(got.size.x, expected.size.x, 1e-3f);
  EXPECT_NEAR(got.size.y, expected.size.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, RectLayout,
    ::testing::Values(
        LayoutCase{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {{50, -225}, {100, 50}}},
        LayoutCase{"bottom-left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {{-90, -480}, {100, 50}}},
        LayoutCase{"top-right", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {{190, 30}, {100, 50}}},
        LayoutCase{"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -60}, {{-80, -470}, {360, 540}}},
        LayoutCase{"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {{-100, 20}, {400, 80}}},
        LayoutCase{"top-left pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 50}, {{100, -250}, {100, 50}}}),
    [](const auto& info) { return CaseName(info.param.name); });

TEST_F(LayoutTest, MovingTheTransformMovesTheAnchoredPosition) {
  eng::GameObject& canvas = MakeCanvas();
  eng::GameObject& box = MakeRect("Box", canvas, {100, 0}, {50, 50});
  auto& rt = *box.GetComponent<RectTransform>();
  Frame();
  EXPECT_EQ(box.transform().position().xy(), (Vector2{320, 480}));

  // Other code works in world space (screen pixels here): 10 pixels are 20 canvas units.
  box.transform().SetPosition({330, 490, 0});
  Frame();
  EXPECT_EQ(rt.anchoredPosition, (Vector2{120, 20}));
  EXPECT_EQ(box.transform().position().xy(), (Vector2{330, 490}));

  // A setter is the last word, over a move made before it in the same frame.
  box.transform().SetLocalPosition({0, 0, 0});
  rt.SetAnchoredPosition({-40, 0});
  Frame();
  EXPECT_EQ(box.transform().position().xy(), (Vector2{250, 480}));

  // A tween of the local position ends with the layout where it left the object.
  eng::DoLocalMove(box.transform(), {60, 80, 0}, 0.1f);
  Frames(10);
  EXPECT_EQ(rt.anchoredPosition, (Vector2{60, 80}));
}

// Hidden screens are not laid out each frame; one that comes back must be in place at once,
// however its parent and the screen changed while it was away.
TEST_F(LayoutTest, AHiddenScreenIsInPlaceTheMomentItShows) {
  eng::GameObject& canvas = MakeCanvas();
  eng::GameObject& panel = MakeRect("Panel", canvas, {}, {400, 400});
  eng::GameObject& hidden = MakeRect("Hidden", panel, {}, {0, 0});
  auto& hiddenRt = *hidden.GetComponent<RectTransform>();
  hiddenRt.anchorMin = {0, 0};
  hiddenRt.anchorMax = {1, 1};
  eng::ui::Image& bar = MakeImage("Bar", hidden, {0, -50}, {200, 100});
  auto& barRt = bar.rectTransform();
  barRt.anchorMin = barRt.anchorMax = {0.5f, 1};
  hidden.SetActive(false);
  auto& canvases = scene.Service<eng::ui::CanvasSystem>();
  Frame();
  const uint64_t passes = canvases.Refresh();

  // What only the hidden screen reads needs no pass.
  barRt.anchoredPosition = {0, -100};
  Frame();
  EXPECT_EQ(canvases.Refresh(), passes);

  // A taller screen and a wider panel while it is hidden, and a move other code made.
  auto tall = eng::RenderDevice::CreateHeadless(540, 1170);
  scene.Service<eng::RenderSystem>().SetDevice(tall.get());
  panel.GetComponent<RectTransform>()->sizeDelta = {600, 400};
  Frame();
  bar.transform().SetLocalPosition(bar.transform().localPosition() + eng::Vector3{20, 0, 0});

  hidden.SetActive(true);
  // Canvas units are half a pixel; the canvas is 1080x2340, centred at (270, 585).
  const Rect shown{{270 + 10 - 50, 585 + 50 - 25}, {100, 50}};
  EXPECT_EQ(barRt.ScreenRect(), shown) << "before any frame";
  EXPECT_EQ(barRt.anchoredPosition, (Vector2{20, -100}));
  Frame();
  EXPECT_EQ(barRt.ScreenRect(), shown);
  EXPECT_EQ(eng::ui::UiEventSystem::RaycastAll(shown.center()).front()->name(), "Bar");
  scene.Service<eng::RenderSystem>().SetDevice(device.get());
}

}  // namespace
}  // namespace ui_test
