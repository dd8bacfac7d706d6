// SVGs rasterised at the size they are drawn at: sizes read from the header, exact rasters, the
// cache folder, and the rasters a sprite keeps.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/content/resources.h"
#include "engine/render/raster_cache.h"
#include "engine/render/sprite.h"
#include "engine/store/data_paths.h"
#include "render_fixture.h"

namespace {

using eng::Image;
using eng::Sprite;

// Binary mode keeps the bytes as they are on disk. Moving the stream into str() hands over its
// buffer instead of copying it. A file that is empty or cannot be opened gives an empty string.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return std::move(text).str();
}

// A red square with a green right half: tells mirroring and stretching apart.
constexpr const char* kHalves =
    R"(<?xml version="1.0"?><svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">)"
    R"(<rect width="10" height="10" fill="#FF0000"/><rect x="5" width="5" height="10" fill="#00FF00"/></svg>)";

// Compares two independent answers for the same file: the size parsed from the text and the size
// of the image actually loaded. A mismatch would mean that a sprite's size, taken from the header,
// differs from its picture.
TEST(SvgHeader, EveryShippedSvgNamesTheSizeSdlImageRasterisesItAt) {
  int seen = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(eng::Resources::Root())) {
    if (entry.path().extension() != ".svg") continue;
    auto size = eng::SvgNominalSize(ReadText(entry.path()));
    auto image = eng::LoadImageFile(entry.path().string());
    // Stops the test here, since both optionals are dereferenced below.
    ASSERT_TRUE(size && image) << entry.path();
    EXPECT_EQ(size->first, image->width) << entry.path();
    EXPECT_EQ(size->second, image->height) << entry.path();
    ++seen;
  }
  // Without this, a wrong or empty resource folder would pass with nothing compared.
  EXPECT_GT(seen, 10);
}

TEST(SvgHeader, SizeComesFromWidthAndHeightElseTheViewBox) {
  struct Case {
    const char* svg;
    int width, height;  // 0: no size
  };
  // Fractions round up, 7.2 to 8, and px counts as no unit while mm gives no size. Each side falls
  // back to the viewBox on its own: width 15 with a 30 by 40 box stays 15 by 40, not scaled to 20.
  // Tags inside XML comments are skipped, a line break may follow the tag name, and stroke-width
  // must not be taken for width.
  const Case cases[] = {
      {R"(<svg width="12" height="7.2">)", 12, 8},
      {R"(<svg width='12px' height='7px' viewBox="0 0 99 99">)", 12, 7},
      {R"(<svg viewBox="0 0 30 40">)", 30, 40},
      {R"(<svg viewBox="0,0,30,40" width="15">)", 15, 40},
      {R"(<?xml version="1.0"?><!-- <svgfoo> --><svg
             stroke-width="3" width="5" height="6">)", 5, 6},
      {R"(<svg width="10mm" height="10mm">)", 0, 0},
      {R"(<svg>)", 0, 0},
      {"not an svg", 0, 0},
  };
  for (const Case& c : cases) {
    auto size = eng::SvgNominalSize(c.svg);
    if (c.width == 0) {
      EXPECT_FALSE(size) << c.svg;
      continue;
    }
    ASSERT_TRUE(size) << c.svg;
    EXPECT_EQ(*size, std::pair(c.width, c.height)) << c.svg;
  }
}

TEST(SvgRaster, IsExactlyTheAskedSizeStretchedToFill) {
  // Keeping the square's proportions would give a 7 by 7 picture inside 31 by 7 and leave the
  // outer columns uncovered; the probes at columns 0 and 30 exclude that. The colours meet at
  // 15.5, inside column 15, so columns 14 and 17 are probed to stay clear of the blended edge.
  auto image = eng::RasterizeSvg(kHalves, 31, 7, "halves");
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 31);
  EXPECT_EQ(image->height, 7);
  EXPECT_EQ(image->At(0, 0), (eng::Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(image->At(14, 6), (eng::Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(image->At(17, 0), (eng::Rgba8{0, 255, 0, 255}));
  EXPECT_EQ(image->At(30, 6), (eng::Rgba8{0, 255, 0, 255}));
}

// Points the data directory at a temporary folder named after the process, so that rasters stored
// by these tests stay apart from real ones. The destructor changes the setting before it deletes
// the folder, which leaves nothing pointing at a removed path. No render device is needed here.
class RasterCache : public ::testing::Test {
 protected:
  RasterCache() : dir(std::filesystem::temp_directory_path() / ("grapple-raster-" + std::to_string(::getpid()))) {
    eng::DataPaths::SetDataDir(dir);
  }
  ~RasterCache() override {
    eng::DataPaths::SetDataDir({});
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
};

TEST_F(RasterCache, KeepsRastersByContentAndSize) {
  Image image = render_test::SolidSprite(3, render_test::kRed)->texture().image();
  const uint64_t hash = eng::raster_cache::ContentHash(kHalves);
  // One added space is enough to change the key, so an edited SVG does not find the raster of its
  // earlier text.
  EXPECT_NE(hash, eng::raster_cache::ContentHash(std::string(kHalves) + " "));
  EXPECT_FALSE(eng::raster_cache::Load(hash, 3, 3));
  eng::raster_cache::Store(hash, image);
  auto back = eng::raster_cache::Load(hash, 3, 3);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->rgba, image.rgba);
  EXPECT_FALSE(eng::raster_cache::Load(hash, 3, 4)) << "another size";
  EXPECT_FALSE(eng::raster_cache::Load(hash + 1, 3, 3)) << "another file";

  // A damaged file is a miss, not a wrong picture.
  for (const auto& entry : std::filesystem::directory_iterator(dir / "cache" / "rasters"))
    std::filesystem::resize_file(entry.path(), 20);
  // The pixels alone take 3 * 3 * 4 = 36 bytes, so a file cut to 20 cannot hold the picture.
  EXPECT_FALSE(eng::raster_cache::Load(hash, 3, 3));
}

TEST_F(RasterCache, OverItsBudgetTheLeastRecentlyUsedRastersGo) {
  namespace fs = std::filesystem;
  const fs::path folder = dir / "cache" / "rasters";
  Image image = render_test::SolidSprite(3, render_test::kRed)->texture().image();
  const uint64_t hash = eng::raster_cache::ContentHash(kHalves);
  eng::raster_cache::Store(hash, image);
  // The stored raster is still the only file in the folder, so the first directory entry must be
  // it. The files added below would make that uncertain.
  const fs::path stored = fs::directory_iterator(folder)->path();
  const auto now = fs::file_time_type::clock::now();
  auto file = [&](const std::string& name, uint64_t bytes, std::chrono::minutes age) {
    std::ofstream(folder / name, std::ios::binary) << std::string(bytes, 'x');
    // Set after the write, because writing would move the time back to the present.
    fs::last_write_time(folder / name, now - age);
  };
  for (int i = 1; i <= 5; ++i) file("old" + std::to_string(i) + ".rgba", 1000, std::chrono::minutes(60 * i));
  file("left.rgba.1-0.part", 10, std::chrono::minutes(60));
  file("writing.rgba.2-0.part", 10, std::chrono::minutes(0));
  // Made older than the others so that, without the refresh by the Load below, it would be the
  // first to go.
  fs::last_write_time(stored, now - std::chrono::hours(48));
  ASSERT_TRUE(eng::raster_cache::Load(hash, 3, 3)) << "a hit is a use: the oldest file becomes the newest";

  EXPECT_EQ(eng::raster_cache::Prune(1'000'000), 1) << "under budget: only the abandoned half-written file";
  // 5000 bytes and the small stored raster against a budget of 3500: down to 2625 at most.
  EXPECT_EQ(eng::raster_cache::Prune(3500), 3);
  for (const char* gone : {"old5.rgba", "old4.rgba", "old3.rgba", "left.rgba.1-0.part"})
    EXPECT_FALSE(fs::exists(folder / gone)) << gone;
  for (const char* kept : {"old1.rgba", "old2.rgba", "writing.rgba.2-0.part"}) EXPECT_TRUE(fs::exists(folder / kept)) << kept;
  EXPECT_TRUE(fs::exists(stored));
}

TEST_F(RasterCache, SpriteRastersAtTheAskedSizeAndMirrorsThem) {
  auto sprite = Sprite::FromSvg(kHalves, "halves");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->pixelWidth(), 10);
  // 10 pixels at 100 pixels per unit.
  EXPECT_FLOAT_EQ(sprite->size().x, 0.1f);
  const Image& plain = sprite->Picture(20, 10).image();
  ASSERT_EQ(plain.width, 20);
  EXPECT_EQ(plain.At(0, 0), (eng::Rgba8{255, 0, 0, 255}));
  eng::AdvanceDrawFrame();
  // Mirrored along x only: green moves to the left and red to the right.
  const Image& mirrored = sprite->Picture(20, 10, true, false).image();
  EXPECT_EQ(mirrored.At(0, 0), (eng::Rgba8{0, 255, 0, 255}));
  EXPECT_EQ(mirrored.At(19, 9), (eng::Rgba8{255, 0, 0, 255}));
  // The key is the hash of the SVG text with the unmirrored size; the name given to the sprite
  // plays no part in it.
  EXPECT_TRUE(eng::raster_cache::Load(eng::raster_cache::ContentHash(kHalves), 20, 10)) << "kept for the next run";
}

TEST_F(RasterCache, ASizeSeenForOneFrameOnlyIsStoodInForByTheNearestRaster) {
  auto sprite = Sprite::FromSvg(kHalves, "halves");
  eng::SetInDrawFrame(true);
  eng::AdvanceDrawFrame();
  // With no other raster to stand in, the first size asked for is made at once, even inside a draw
  // frame.
  eng::ImageTexture& first = sprite->Picture(40, 40);
  eng::AdvanceDrawFrame();
  EXPECT_EQ(&sprite->Picture(38, 38), &first) << "a tween passing through";
  EXPECT_EQ(&sprite->Picture(38, 38), &first) << "still the same frame";
  // The wait is counted in frames, not requests: asking twice in one frame changed nothing, while
  // asking again in the next one brings the exact size.
  eng::AdvanceDrawFrame();
  EXPECT_EQ(sprite->Picture(38, 38).width(), 38) << "settled";
  // The flag is set through a free function, not on the sprite, so it is put back for later tests.
  // Outside a draw frame a new size is made on its first request.
  eng::SetInDrawFrame(false);
  EXPECT_EQ(sprite->Picture(36, 36).width(), 36) << "a capture outside a frame";
}

}  // namespace
