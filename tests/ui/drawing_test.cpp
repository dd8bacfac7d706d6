// What the canvas puts on the screen, read back from the headless device.
#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

using eng::Color;
using eng::Image;
using eng::Rgba8;
using eng::Vector2;

// Builds small UI scenes, draws them on a headless device and checks the picture by sampling
// single pixels or counting those of a colour. A test sets up its objects under a canvas, then
// Screen() runs a frame and returns the pixels, so a later change needs another call to be seen.
// Sample points are in screen pixels, while sizes and positions given to the builders are in
// canvas units, two to a pixel, measured from the centre at (270, 480). Pixels that nothing covers
// are expected to read kBlack.
constexpr Color kRed{1, 0, 0, 1};
constexpr Rgba8 kBlack{0, 0, 0, 255};

class DrawingTest : public UiFixture {
 protected:
  Image Screen() {
    Frame();
    return device->ReadPixels();
  }
  // Engine pixels (origin bottom-left) to the read-back rows (top first).
  static Rgba8 At(const Image& image, int x, int y) { return image.At(x, image.height - 1 - y); }
};

TEST_F(DrawingTest, AnImageFillsExactlyItsRectangle) {
  MakeImage("Box", MakeCanvas(), {0, 0}, {200, 100}, kRed);  // 100 × 50 pixels about (270, 480)
  Image screen = Screen();
  // The box covers x 220 to 320 and y 455 to 505, so these points lie one or two pixels within its
  // edges and the next ones about two pixels beyond them.
  for (Vector2 inside : {Vector2{221, 456}, Vector2{270, 480}, Vector2{318, 504}})
    EXPECT_EQ(At(screen, int(inside.x), int(inside.y)), (Rgba8{255, 0, 0, 255}));
  for (Vector2 outside : {Vector2{218, 480}, Vector2{322, 480}, Vector2{270, 453}, Vector2{270, 507}})
    EXPECT_EQ(At(screen, int(outside.x), int(outside.y)), kBlack);
}

TEST_F(DrawingTest, ASpriteStretchesOverTheRectangleOrKeepsItsShape) {
  eng::Image picture(40, 20);  // 2:1; at 100 pixels per unit, 40 × 20 canvas units at its native size
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) picture.Set(x, y, {255, 0, 0, 255});
  eng::ui::Image& image = MakeImage("Picture", MakeCanvas(), {}, {200, 200});
  image.sprite = eng::Sprite::FromImage(std::move(picture));
  Image screen = Screen();
  // Stretched, the square covers y 430 to 530, so 525 is red. With the shape kept it covers only
  // 455 to 505, which is why 510 and 450 turn black below.
  EXPECT_EQ(At(screen, 270, 480 + 45), (Rgba8{255, 0, 0, 255}));

  image.preserveAspect = true;  // fits 200 × 100 units, centred by the pivot
  screen = Screen();
  EXPECT_EQ(At(screen, 270, 480 + 20), (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(At(screen, 270, 480 + 30), kBlack);
  EXPECT_EQ(At(screen, 270, 480 - 30), kBlack);

  // Starting from stretched anchors shows that SetNativeSize also brings anchorMax back to
  // anchorMin. Only with the two equal is sizeDelta the size itself.
  image.rectTransform().SetAnchors({0, 0}, {1, 1});
  image.SetNativeSize();
  EXPECT_EQ(image.rectTransform().anchorMax, (Vector2{0, 0}));
  EXPECT_EQ(image.rectTransform().sizeDelta, (Vector2{40, 20}));
}

TEST_F(DrawingTest, CanvasGroupAlphasMultiplyIntoTheGraphics) {
  eng::GameObject& outer = MakeRect("Outer", MakeCanvas(), {}, {400, 400});
  eng::GameObject& inner = MakeRect("Inner", outer, {}, {400, 400});
  eng::ui::Image& box = MakeImage("Box", inner, {}, {200, 200}, {1, 0, 0, 0.5f});
  outer.AddComponent<eng::ui::CanvasGroup>().alpha = 0.5f;
  auto& group = inner.AddComponent<eng::ui::CanvasGroup>();
  group.alpha = 0.5f;
  // Box colour, inner group and outer group each contribute one half: 0.5 × 0.5 × 0.5 = 0.125.
  // Over black that leaves a red of about 32, with the tolerance taking up rounding.
  EXPECT_NEAR(At(Screen(), 270, 480).r, 255 * 0.125, 1.5);

  // Fades find the group as an alpha target; at 0 nothing of it shows.
  eng::DoFade(*inner.GetComponent<eng::AlphaTarget>(), 0, 0.1f);
  Frames(10);
  EXPECT_EQ(group.alpha, 0.0f);
  EXPECT_EQ(At(Screen(), 270, 480), kBlack);
  // The fade works on the group's alpha alone; the graphic keeps its own colour, so fading back in
  // would restore it.
  EXPECT_EQ(box.color.a, 0.5f);
}

TEST_F(DrawingTest, AMaskClipsWhatItsChildrenDraw) {
  eng::GameObject& viewport = MakeRect("Viewport", MakeCanvas(), {}, {200, 200});
  viewport.AddComponent<eng::ui::RectMask2D>();
  MakeImage("Wide", viewport, {}, {600, 100}, kRed);
  Image screen = Screen();
  // The viewport shows x 220 to 320, while the unclipped red box would reach from 120 to 420. The
  // samples at 325 and 215 are therefore inside the box but outside the mask.
  EXPECT_EQ(At(screen, 270 + 45, 480), (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(At(screen, 270 + 55, 480), kBlack);
  EXPECT_EQ(At(screen, 270 - 55, 480), kBlack);

  // A mask inside another that it does not overlap leaves nothing to draw.
  eng::GameObject& aside = MakeRect("Aside", viewport, {300, 0}, {200, 200});
  // Nested masks have to be intersected. Aside spans 200 to 400 units right of the centre and
  // Viewport -100 to 100, so nothing is left; with Viewport's clip alone the green box would cover
  // the sampled point.
  aside.AddComponent<eng::ui::RectMask2D>();
  MakeImage("Hidden", aside, {-300, 0}, {200, 200}, {0, 1, 0, 1});  // over the red one, were it drawn
  EXPECT_EQ(At(Screen(), 270, 480), (Rgba8{255, 0, 0, 255}));
}

// Counts the pixels inside and outside `rect` (engine pixels) that `is` picks.
template <class F>
std::pair<int, int> CountPixels(const Image& image, eng::ui::Rect rect, F is) {
  int inside = 0, outside = 0;
  // Rows are read top first but `rect` has its origin at the bottom, so y is flipped, and 0.5 is
  // added to test the pixel's centre. In a picture 960 high, row 0 is tested at y 959.5.
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (is(image.At(x, y))) (rect.Contains({float(x) + 0.5f, float(image.height - 1 - y) + 0.5f}) ? inside : outside)++;
  return {inside, outside};
}

TEST_F(DrawingTest, TextDrawsInItsColourInsideItsRectangle) {
  eng::GameObject& label = MakeRect("Label", MakeCanvas(), {0, 200}, {600, 200});
  auto& text = label.AddComponent<eng::ui::Text>();
  text.text = "Level 12";
  text.fontSize = 80;
  text.color = kRed;
  // `red` takes nearly solid fill only, while `lit` takes the faintest edge pixel too, which makes
  // it the stricter test for anything spilling out.
  auto red = [](Rgba8 c) { return c.r > 200 && c.g < 40 && c.b < 40; };
  auto lit = [](Rgba8 c) { return c.r > 0 || c.g > 0 || c.b > 0; };

  Image screen = Screen();
  eng::ui::Rect rect = label.GetComponent<eng::ui::RectTransform>()->ScreenRect();
  auto [redInside, redOutside] = CountPixels(screen, rect, red);
  EXPECT_GT(redInside, 300);
  EXPECT_EQ(CountPixels(screen, rect, lit).second, 0);
  EXPECT_EQ(redOutside, 0);

  // A longer text wraps at the rectangle's width instead of running out of it sideways.
  text.text = "Try harder next time";
  screen = Screen();
  // Wrapped lines may run over the top and bottom, so the rectangle grows by 200 pixels both ways
  // but keeps its width. Only sideways overflow still counts as outside.
  eng::ui::Rect tall{rect.min - Vector2{0, 200}, rect.size + Vector2{0, 400}};
  auto [inTall, outTall] = CountPixels(screen, tall, lit);
  EXPECT_GT(inTall, 0);
  EXPECT_EQ(outTall, 0);

  text.text.clear();
  EXPECT_EQ(CountPixels(Screen(), rect, lit).first, 0);
}

TEST_F(DrawingTest, AMissingFontFamilyIsReportedOnceAndReplaced) {
  eng::LogCapture log;
  eng::GameObject& canvas = MakeCanvas();
  for (const char* name : {"A", "B"}) {
    auto& text = MakeRect(name, canvas, {}, {600, 200}).AddComponent<eng::ui::Text>();
    text.text = "Shop";
    text.font = "No Such Family";
    text.color = kRed;
  }
  EXPECT_GT(CountPixels(Screen(), {{0, 0}, {540, 960}}, [](Rgba8 c) { return c.r > 200; }).first, 100);
  // An assertion, because the next line reads Lines()[0]. Two texts ask for the same missing
  // family, yet one error is expected.
  ASSERT_EQ(log.Count(eng::LogLevel::Error), 1);
  // rfind with position 0 matches only at the start, so this is a prefix test and the name of the
  // replacement font stays open.
  EXPECT_EQ(log.Lines()[0].text.rfind(R"(ui: no font family "No Such Family"; using ")", 0), 0u) << log.Lines()[0].text;
}

TEST_F(DrawingTest, OutlinedTextHasAnOutlineAroundTheFill) {
  eng::GameObject& canvas = MakeCanvas();
  // The blue backdrop sets the black outline apart from the black of an empty screen; without it
  // the dark count would pass with no outline at all.
  MakeImage("Sky", canvas, {}, {1080, 1920}, {0, 0, 1, 1});
  auto& text = MakeRect("Label", canvas, {}, {800, 200}).AddComponent<eng::ui::Text>();
  text.text = "WIN";
  text.fontSize = 96;
  text.color = {1, 1, 1, 1};
  text.outlineColor = {0, 0, 0, 1};
  text.outlineWidth = 8;
  Image screen = Screen();
  eng::ui::Rect all{{0, 0}, {540, 960}};
  auto white = CountPixels(screen, all, [](Rgba8 c) { return c.r > 240 && c.g > 240 && c.b > 240; }).first;
  auto dark = CountPixels(screen, all, [](Rgba8 c) { return c.r < 20 && c.g < 20 && c.b < 20; }).first;
  EXPECT_GT(white, 200);
  EXPECT_GT(dark, 200);
}

}  // namespace
}  // namespace ui_test
