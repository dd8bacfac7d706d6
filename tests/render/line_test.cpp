/*
 * Draws lines with a LineRenderer and checks their thickness, taper, caps, corners, transform,
 * point editing and texture modes by looking at pixels. Line() adds a red line of even width to
 * the scene and returns it, so a test can adjust it before Frame() draws everything added so far.
 * World y points up and image rows run down, so world (x, y) is pixel (100 + 100x, 100 - 100y).
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "render_fixture.h"

namespace {

using eng::Image;
using eng::LineRenderer;
using eng::Vector3;
using render_test::kBlue;
using render_test::kRed;

// 200×200 pixels, 100 per unit: world (0, 0) is pixel (100, 100).
class Lines : public render_test::RenderFixture {
 protected:
  Lines() : RenderFixture(200, 200, 100) {}

  LineRenderer& Line(std::vector<Vector3> points, float width) {
    LineRenderer& line = Add<LineRenderer>("line");
    line.SetPositions(std::move(points));
    line.startWidth = line.endWidth = width;
    line.startColor = line.endColor = {1, 0, 0, 1};
    return line;
  }
  // Counts pure red only; a partly covered edge pixel is left out, which is why the callers allow
  // a difference of one pixel.
  static int RedInColumn(const Image& image, int x) {
    int n = 0;
    for (int y = 0; y < image.height; ++y) n += image.At(x, y) == kRed;
    return n;
  }
};

struct ThicknessCase {
  float degrees, width;
};

class LineThickness : public Lines, public ::testing::WithParamInterface<ThicknessCase> {};

TEST_P(LineThickness, CoversItsWidthInPixelsAcrossTheLine) {
  float a = GetParam().degrees * eng::math::kDeg2Rad;
  Vector3 d{std::cos(a) * 0.8f, std::sin(a) * 0.8f, 0};
  Line({-d, d}, GetParam().width);
  // A column cuts a slanted line over width / cos(angle).
  float expected = GetParam().width * 100 / std::cos(a);
  // At 30 degrees a width of 0.1 gives 10 / 0.866, about 11.5 pixels. The line runs through the
  // centre, so column 100 is far from both ends.
  EXPECT_NEAR(RedInColumn(Frame(), 100), expected, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, LineThickness,
                         ::testing::Values(ThicknessCase{0, 0.04f}, ThicknessCase{0, 0.1f}, ThicknessCase{0, 0.3f},
                                           ThicknessCase{30, 0.1f}, ThicknessCase{-45, 0.2f}));

TEST_F(Lines, WidthRunsFromStartToEnd) {
  LineRenderer& line = Line({{-0.8f, 0, 0}, {0.8f, 0, 0}}, 0);
  line.startWidth = 0.05f;
  line.endWidth = 0.45f;
  Image frame = Frame();
  // Column 60 is world x -0.4, and (-0.4 + 0.8) / 1.6 = 0.25 of the way: 0.05 + 0.25 × 0.4 = 0.15
  // units, or 15 pixels.
  EXPECT_NEAR(RedInColumn(frame, 60), 15, 1.0f);   // a quarter of the way
  EXPECT_NEAR(RedInColumn(frame, 140), 35, 1.0f);  // three quarters
}

TEST_F(Lines, RoundCapsReachPastTheEndPoints) {
  LineRenderer& line = Line({{-0.5f, 0, 0}, {0.5f, 0, 0}}, 0.2f);
  // The line ends at x 150. A cap has half the width as its radius, 10 pixels, and so reaches 160.
  EXPECT_EQ(Frame().At(155, 100), kBlue);
  line.numCapVertices = 4;
  Image capped = Frame();
  EXPECT_EQ(capped.At(155, 100), kRed);
  EXPECT_EQ(capped.At(45, 100), kRed);
  // 8 pixels out and 8 up is 11.3 from the end point, beyond the radius of 10, though a square cap
  // would cover it.
  EXPECT_EQ(capped.At(158, 92), kBlue) << "round, not square";
}

TEST_F(Lines, CornersAreMitred) {
  Line({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}}, 0.2f);
  Image frame = Frame();
  // The corner is world (0.5, -0.5), pixel (150, 150); the legs are 20 pixels wide.
  EXPECT_EQ(frame.At(157, 157), kRed) << "the outer corner is filled";
  EXPECT_EQ(frame.At(143, 143), kRed);
  // The legs cover rows 140 to 160 and columns 140 to 160, so this pixel is 10 short of both.
  EXPECT_EQ(frame.At(130, 130), kBlue) << "and the inside of the bend stays clear";
}

TEST_F(Lines, LocalPointsFollowTheTransform) {
  LineRenderer& line = Line({{-0.5f, 0, 0}, {0.5f, 0, 0}}, 0.1f);
  line.useWorldSpace = false;
  line.transform().SetLocalPosition({0, 0.5f, 0});
  Image frame = Frame();
  EXPECT_EQ(frame.At(100, 50), kRed);
  EXPECT_EQ(frame.At(100, 100), kBlue);
}

TEST_F(Lines, PositionsAreSetOneByOne) {
  LineRenderer& line = Line({}, 0.1f);
  line.SetPositionCount(2);
  line.SetPosition(0, {-0.5f, 0, 0});
  line.SetPosition(1, {0.5f, 0, 0});
  line.SetPosition(2, {9, 9, 0});  // out of range: ignored
  EXPECT_EQ(line.positionCount(), 2);
  EXPECT_EQ(Frame().At(100, 100), kRed);
}

TEST_F(Lines, DegenerateLinesDrawNothing) {
  // Two equal points give the line no direction to be wide across, and a single point makes no
  // segment.
  Line({{0.2f, 0.2f, 0}, {0.2f, 0.2f, 0}}, 0.3f);
  Line({{0, 0, 0}}, 0.3f);
  Image frame = Frame();
  EXPECT_EQ(frame.At(120, 80), kBlue);
  EXPECT_EQ(frame.At(100, 100), kBlue);
}

TEST_F(Lines, ATiledTextureRepeatsAtItsOwnProportionsAlongTheLine) {
  // Red then green, twice as long as high: on a line 0.2 wide it repeats every 0.4 units.
  Image texture(4, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) texture.Set(x, y, x < 2 ? kRed : render_test::kGreen);
  auto material = std::make_shared<eng::Material>();
  material->texture = eng::Sprite::FromImage(std::move(texture), 10);
  struct Case {
    eng::LineTextureMode mode;
    eng::Rgba8 at[4];  // at x = -0.8, -0.6, 0.4, 0.6
  };
  // The probes lie 0.1, 0.3, 1.3 and 1.5 units from the start. Tiled every 0.4, they fall 0.25,
  // 0.75, 0.25 and 0.75 into a repeat. Stretched over 1.8 units they fall at 0.06, 0.17, 0.72 and
  // 0.83, so the colour changes once.
  for (const Case& c : {Case{eng::LineTextureMode::Tile, {kRed, render_test::kGreen, kRed, render_test::kGreen}},
                        Case{eng::LineTextureMode::Stretch, {kRed, kRed, render_test::kGreen, render_test::kGreen}}}) {
    LineRenderer& line = Line({{-0.9f, 0, 0}, {0.9f, 0, 0}}, 0.2f);
    // The line colour tints the texture, and the helper's red would turn the green half black.
    line.startColor = line.endColor = {1, 1, 1, 1};
    line.material = material;
    line.textureMode = c.mode;
    Image frame = Frame();
    int i = 0;
    for (int x : {20, 40, 140, 160}) EXPECT_EQ(frame.At(x, 100), c.at[i++]) << "x " << x;
    // The next case draws its line in the same place, so this one is put out of the picture.
    line.gameObject().SetActive(false);
  }
}

}  // namespace
