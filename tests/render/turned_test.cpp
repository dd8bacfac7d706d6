#include <gtest/gtest.h>

#include "engine/render/texture.h"

namespace {

constexpr eng::Rgba8 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kNone{0, 0, 0, 0};

// Left half red, right half green.
eng::ImageTexture Halves() {
  eng::Image image(4, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) image.Set(x, y, x < 2 ? kRed : kGreen);
  return eng::ImageTexture(std::move(image));
}

TEST(TurnedPicture, AnglesWithinAStepShareOneRasterAndSizesDoNot) {
  eng::ImageTexture picture = Halves();
  eng::ImageTexture& turned = picture.Turned(10, 4, 2);
  EXPECT_EQ(&picture.Turned(10 + eng::ImageTexture::kTurnStep / 3, 4, 2), &turned);
  EXPECT_EQ(&picture.Turned(10 - 360, 4, 2), &turned) << "a whole turn more is the same angle";
  EXPECT_NE(&picture.Turned(10 + eng::ImageTexture::kTurnStep, 4, 2), &turned);
  EXPECT_NE(&picture.Turned(10, 8, 4), &turned);
  EXPECT_EQ(&picture.Turned(0.1, 4, 2), &picture) << "no turn at the drawn size is the picture itself";
}

// Clockwise with rows running down: the right half ends up at the bottom, and the picture is
// stretched to the drawn size before it turns.
TEST(TurnedPicture, AQuarterTurnStretchesThenTurnsClockwise) {
  eng::ImageTexture picture = Halves();
  const eng::Image& turned = picture.Turned(90, 8, 4).image();
  ASSERT_EQ(turned.width, 4);
  ASSERT_EQ(turned.height, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(turned.At(x, y), y < 4 ? kRed : kGreen) << x << ", " << y;

  const eng::Image& diagonal = picture.Turned(45, 4, 2).image();
  EXPECT_EQ(diagonal.At(0, 0), kNone) << "the corners the turned picture leaves are clear";
}

}  // namespace
