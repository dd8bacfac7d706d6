/*
 * Writes images to PNG files in a temporary folder and loads them again, comparing pixels, sizes
 * and logged errors. The sources are a small generated pattern, the device's screen and a camera's
 * render texture. Sprites are covered too: their size is known at load, while their pixels are
 * read later.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/render/image.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite_renderer.h"
#include "render_fixture.h"

namespace {

using eng::Image;
using eng::LoadImageFile;
using eng::LogCapture;
using eng::LogLevel;
namespace fs = std::filesystem;

class Png : public render_test::RenderFixture {
 protected:
  // The process id keeps test processes running at the same time out of each other's folder; the
  // destructor deletes it with whatever a test left there.
  Png() : dir(fs::temp_directory_path() / ("render_png_" + std::to_string(getpid()))) { fs::create_directories(dir); }
  ~Png() override { fs::remove_all(dir); }
  std::string File(const char* name) const { return (dir / name).string(); }
  fs::path dir;
};

// Unequal sides and channels that vary differently along x and y make swapped axes or channels
// show up. The largest products are 216, 240 and 216, so nothing wraps in a byte, and alpha runs
// from 255 down to 135.
Image Pattern() {
  Image image(7, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x)
      image.Set(x, y, {static_cast<uint8_t>(x * 36), static_cast<uint8_t>(y * 60), static_cast<uint8_t>(x * y * 9),
                       static_cast<uint8_t>(255 - x * 20)});
  return image;
}

TEST_F(Png, RoundTripKeepsEveryPixel) {
  Image image = Pattern();
  ASSERT_TRUE(eng::SavePng(image, File("pattern.png")));
  auto loaded = LoadImageFile(File("pattern.png"));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->width, 7);
  EXPECT_EQ(loaded->height, 5);
  EXPECT_EQ(loaded->rgba, image.rgba);
}

TEST_F(Png, WithoutAlphaKeepsTheColoursAndLoadsOpaque) {
  Image image = Pattern();
  ASSERT_TRUE(eng::SavePng(image, File("rgb.png"), false));
  auto loaded = LoadImageFile(File("rgb.png"));
  ASSERT_TRUE(loaded);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) {
      eng::Rgba8 want = image.At(x, y);
      // Only alpha is replaced: pixel (6, 4) is stored with alpha 135 and must come back as 216,
      // 240, 216 with 255, its colours not scaled by the lost alpha.
      want.a = 255;
      ASSERT_EQ(loaded->At(x, y), want) << x << ", " << y;
    }
}

TEST_F(Png, ScreenAndRenderTextureSaveWhatWasDrawn) {
  camera->targetTexture = std::make_shared<eng::RenderTexture>(64, 64);
  Add<eng::SpriteRenderer>("red").sprite = render_test::SolidSprite(16, render_test::kRed);
  Image screen = Frame();
  // Saved without another tick, so the file and the pixels from Frame() show the same picture.
  ASSERT_TRUE(device->SavePng(File("screen.png")));
  ASSERT_TRUE(camera->targetTexture->SavePng(File("target.png"), false));
  EXPECT_EQ(LoadImageFile(File("screen.png"))->rgba, screen.rgba);
  // The target is saved without alpha and loads opaque, so this equality also needs the drawn
  // target to be opaque throughout.
  EXPECT_EQ(LoadImageFile(File("target.png"))->rgba, camera->targetTexture->ReadPixels().rgba);
}

TEST_F(Png, SpriteKnowsItsSizeFromTheHeaderAndReadsPixelsOnFirstDraw) {
  ASSERT_TRUE(eng::SavePng(Pattern(), File("sprite.png")));
  auto sprite = eng::Sprite::LoadFromFile(File("sprite.png"));
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->pixelWidth(), 7);
  EXPECT_EQ(sprite->pixelHeight(), 5);
  // Deleting the file between load and first use shows when the pixels are read: had they come
  // with the header, the alpha at x = 3 would be 195 and not 0.
  fs::remove(File("sprite.png"));
  {
    LogCapture log;  // gone before its first draw: drawn as nothing, with an error line
    EXPECT_EQ(sprite->texture().image().At(3, 3).a, 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
  }
  ASSERT_TRUE(eng::SavePng(Pattern(), File("again.png")));
  EXPECT_EQ(eng::Sprite::LoadFromFile(File("again.png"))->texture().image().rgba, Pattern().rgba);
}

TEST_F(Png, BadPathsLogAndFail) {
  LogCapture log;
  EXPECT_FALSE(eng::SavePng(Pattern(), File("no/such/folder/x.png")));
  EXPECT_FALSE(eng::SavePng(Image(), File("empty.png")));
  EXPECT_FALSE(LoadImageFile(File("missing.png")));
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // load below.
  std::ofstream(File("broken.png")) << "not a png";
  EXPECT_FALSE(LoadImageFile(File("broken.png")));
  // One error for each of the four failures above; a failure that logged twice or stayed silent
  // would change the sum.
  EXPECT_EQ(log.Count(LogLevel::Error), 4);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "render: cannot save an empty image to \"" + File("empty.png") + "\""));
}

}  // namespace
