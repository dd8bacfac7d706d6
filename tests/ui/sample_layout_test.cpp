// The small popup of docs/ui.md drawn headless: a dimmed play field, a panel, a title and two
// buttons, with their shadows. Set GRAPPLE_UI_SCREENSHOT to a file name to keep the picture.
#include <cmath>
#include <cstdlib>

#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

using eng::Rgba8;

// Loads a popup from JSON, gives its boxes rounded sprites made in code, draws one frame and
// compares chosen pixels with the colours that blending should give. Siblings are drawn in the
// order listed, so a shadow has to stand before the box it belongs to. The sprites are set after
// loading and before the frame, and their sizes must match the sizeDelta values here or the
// corners would be stretched. The pixel checks depend on these positions and colours, so a change
// here means working them out again.
constexpr const char* kPopup = R"({
  "name": "Canvas",
  "components": [{"component": "Canvas"}, {"component": "CanvasScaler", "referenceResolution": [1080, 1920]}],
  "children": [
    {"name": "Field", "components": [
      {"component": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"component": "Image", "color": "#BDE0FE"}]},
    {"name": "Dim", "components": [
      {"component": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"component": "Image", "color": "#00000073"}]},
    {"name": "PanelShadow", "components": [
      {"component": "RectTransform", "anchoredPosition": [0, -16], "sizeDelta": [880, 760]},
      {"component": "Image", "color": "#00000040", "raycastTarget": false}]},
    {"name": "Panel", "components": [
      {"component": "RectTransform", "sizeDelta": [880, 760]},
      {"component": "Image", "color": "#FFFFFFF5"},
      {"component": "CanvasGroup"}],
     "children": [
      {"name": "Title", "components": [
        {"component": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
         "anchoredPosition": [0, -60], "sizeDelta": [-80, 130]},
        {"component": "Text", "text": "Genius", "fontSize": 88, "raycastTarget": false}]},
      {"name": "BtnNextShadow", "components": [
        {"component": "RectTransform", "anchoredPosition": [0, -12], "sizeDelta": [600, 150]},
        {"component": "Image", "color": "#2D6A4F", "raycastTarget": false}]},
      {"name": "BtnNext", "components": [
        {"component": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [600, 150]},
        {"component": "Image", "color": "#52B788"},
        {"component": "Button"}],
       "children": [{"name": "Label", "components": [
         {"component": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         {"component": "Text", "text": "NEXT", "fontSize": 56, "color": "#FFFFFF", "raycastTarget": false}]}]},
      {"name": "BtnHomeShadow", "components": [
        {"component": "RectTransform", "anchoredPosition": [0, -212], "sizeDelta": [600, 150]},
        {"component": "Image", "color": "#1E6091", "raycastTarget": false}]},
      {"name": "BtnHome", "components": [
        {"component": "RectTransform", "anchoredPosition": [0, -200], "sizeDelta": [600, 150]},
        {"component": "Image", "color": "#4EA8DE"},
        {"component": "Button"}],
       "children": [{"name": "Label", "components": [
         {"component": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         {"component": "Text", "text": "HOME", "fontSize": 56, "color": "#FFFFFF", "raycastTarget": false}]}]}
     ]}
  ]
})";

// A white rounded rectangle of `w` × `h` reference pixels with soft edges: the art is drawn at
// the size it is shown, so its corners stay round.
std::shared_ptr<eng::Sprite> RoundedBox(int w, int h, float radius) {
  eng::Image image(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // How far the pixel's centre lies beyond the straight part of the box, or 0 within it. For a
      // width of 600 and radius 40 the straight part reaches 260 from the middle, so column 0
      // gives 299.5 - 260 = 39.5. The radius should not exceed half the shorter side.
      float dx = std::max(0.0f, std::fabs(x + 0.5f - w / 2.0f) - (w / 2.0f - radius));
      float dy = std::max(0.0f, std::fabs(y + 0.5f - h / 2.0f) - (h / 2.0f - radius));
      // Fades over one pixel across the arc. With radius 40, the middle of the left edge has
      // distance 39.5 and coverage 1; the corner pixel has hypot(39.5, 39.5), about 55.9, and is
      // clamped to 0.
      float coverage = std::clamp(radius - std::hypot(dx, dy) + 0.5f, 0.0f, 1.0f);
      // Only alpha carries the shape. The white lets the Image's colour tint the box, so one
      // sprite serves boxes of different colours.
      image.Set(x, y, {255, 255, 255, static_cast<uint8_t>(std::lround(coverage * 255))});
    }
  }
  return eng::Sprite::FromImage(std::move(image));
}

// Compares red, green and blue only; alpha is ignored. The tolerance applies to each channel and
// absorbs rounding in the blending.
bool Near(Rgba8 a, Rgba8 b, int tolerance = 6) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

class SampleLayoutTest : public UiFixture {
 protected:
  // Half the reference resolution of kPopup, so one pixel is two canvas units.
  SampleLayoutTest() : UiFixture(540, 960) {}
  Rgba8 At(const eng::Image& image, float x, float y) const {
    return image.At(static_cast<int>(x), image.height - 1 - static_cast<int>(y));
  }
};

TEST_F(SampleLayoutTest, PopupDrawsItsPanelTitleAndButtons) {
  // An assertion, since the lookups by path below dereference what they find.
  ASSERT_NE(Load(kPopup), nullptr);
  auto setSprite = [&](const char* path, std::shared_ptr<eng::Sprite> sprite) {
    scene.Find(path)->GetComponent<eng::ui::Image>()->sprite = std::move(sprite);
  };
  auto panel = RoundedBox(880, 760, 48);
  setSprite("Canvas/Panel", panel);
  // The shadow lies 8 pixels lower, with its top at 662. That keeps it off the corner sample at y
  // 669, where only the dimmed sky should show.
  setSprite("Canvas/PanelShadow", panel);
  auto button = RoundedBox(600, 150, 40);
  for (const char* path : {"Canvas/Panel/BtnNext", "Canvas/Panel/BtnNextShadow", "Canvas/Panel/BtnHome", "Canvas/Panel/BtnHomeShadow"})
    setSprite(path, button);
  Frame();
  eng::Image screen = device->ReadPixels();
  // Saved before the checks, so the picture is there to look at when one of them fails.
  if (const char* file = std::getenv("GRAPPLE_UI_SCREENSHOT")) eng::SavePng(screen, file);

  // The sky at 45% black; the panel white at 96% over that.
  EXPECT_TRUE(Near(At(screen, 20, 20), {104, 123, 140, 255}));
  // A bare spot of the panel, between the top of the upper button at 517.5 and the bottom of the
  // title at 575.
  EXPECT_TRUE(Near(At(screen, 270, 546), {249, 250, 250, 255}));
  // Each button in its colour beside its label, its shadow showing under its lower edge.
  EXPECT_TRUE(Near(At(screen, 140, 480), {0x52, 0xB7, 0x88, 255}));
  // The button ends at y 442.5 and its shadow, 6 pixels lower, at 436.5, so 439 falls in the strip
  // between. The lower button's strip runs from 336.5 to 342.5 in the same way.
  EXPECT_TRUE(Near(At(screen, 270, 439), {0x2D, 0x6A, 0x4F, 255}));
  EXPECT_TRUE(Near(At(screen, 140, 380), {0x4E, 0xA8, 0xDE, 255}));
  EXPECT_TRUE(Near(At(screen, 270, 339), {0x1E, 0x60, 0x91, 255}));
  // The corners are round: the panel's very corner shows what is behind it.
  EXPECT_TRUE(Near(At(screen, 270 - 219, 480 + 189), {104, 123, 140, 255}));

  // The title's dark glyphs lie within its rectangle.
  eng::ui::Rect title = scene.Find("Canvas/Panel/Title")->GetComponent<eng::ui::RectTransform>()->ScreenRect();
  int inside = 0, outside = 0;
  // Title sets no colour in kPopup, so this relies on the default text colour being close to the
  // one below. Nothing else in the popup may come near that colour, or the outside count would no
  // longer be 0.
  for (int y = 0; y < screen.height; ++y)
    for (int x = 0; x < screen.width; ++x)
      if (Near(screen.At(x, y), {0x2B, 0x2D, 0x42, 255}, 12))
        (title.Contains({x + 0.5f, screen.height - 1 - y + 0.5f}) ? inside : outside)++;
  EXPECT_GT(inside, 300);
  EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace ui_test
