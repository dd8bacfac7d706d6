#pragma once
// A picture placed in the world: its pixels, how many of them make a world unit, and the pivot
// that sits on the object's position. An SVG sprite keeps its text and is rasterised at each size
// it is drawn at, on first use; a bitmap sprite keeps its pixels (a PNG file's are read on first
// use) and box-filtered halves of them.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace eng {

class Sprite final : public Asset {
 public:
  static constexpr float kDefaultPixelsPerUnit = 100;
  // Rasters larger than this on a side are drawn scaled from one this size.
  static constexpr int kMaxRasterSide = 4096;

  static constexpr std::string_view kFileExtensions[] = {".svg", ".png"};

  // "Demo/Ring" is the resource "Sprites/Demo/Ring", else "Demo/Ring" itself (for names like
  // "SelectLevel/12"). Shared through Resources; a missing sprite logs `render: no sprite
  // "<name>"` once and yields null.
  static std::shared_ptr<Sprite> LoadAsset(std::string_view name);
  // An optional "<same name>.json" beside the picture may set
  // {"pivot": [0.5, 0], "pixelsPerUnit": 100}. Null, after an error line, if unreadable.
  static std::shared_ptr<Sprite> LoadFromFile(const std::filesystem::path& path);
  // A sprite over a picture in memory (a captured screen, generated art).
  static std::shared_ptr<Sprite> FromImage(Image image, float pixelsPerUnit = kDefaultPixelsPerUnit,
                                           Vector2 pivot = {0.5f, 0.5f});
  // A sprite over an SVG's text; null, after an error line, when its header gives no size.
  // `origin` names it in error lines.
  static std::shared_ptr<Sprite> FromSvg(std::string svg, const std::string& origin,
                                         float pixelsPerUnit = kDefaultPixelsPerUnit, Vector2 pivot = {0.5f, 0.5f});

  Sprite(Image image, float pixelsPerUnit, Vector2 pivot);
  ~Sprite();

  // The picture at its nominal size.
  ImageTexture& texture() const { return Picture(m_width, m_height); }
  // The picture to draw over `width`×`height` device pixels, mirrored as asked. An SVG gives a
  // raster of exactly that size (while a size changes every frame, as in a tween, the nearest
  // raster it has stands in, scaled); a bitmap gives itself or the half (quarter, ...) closest
  // to one texel per pixel without going below 0.6: the software renderer samples rotated
  // copies at the nearest texel, so a large shrink would drop detail at random and shimmer.
  ImageTexture& Picture(int width, int height, bool mirrorX = false, bool mirrorY = false) const;
  float pixelsPerUnit() const { return m_pixelsPerUnit; }
  // Fraction of the size from the bottom-left corner; (0.5, 0.5) is the centre.
  Vector2 pivot() const { return m_pivot; }
  // Size in world units.
  Vector2 size() const;
  // The nominal size in pixels.
  int pixelWidth() const { return m_width; }
  int pixelHeight() const { return m_height; }

 private:
  struct Raster {
    int width, height;
    bool mirrorX, mirrorY;
    std::unique_ptr<ImageTexture> texture;
    uint64_t frame;  // last drawn
  };
  Sprite(std::string svg, std::string origin, int width, int height, float pixelsPerUnit, Vector2 pivot);
  // The bitmap, read from m_origin on first use.
  ImageTexture& Bitmap() const;
  ImageTexture& SvgPicture(int width, int height, bool mirrorX, bool mirrorY) const;
  ImageTexture& BitmapPicture(int width, int height, bool mirrorX, bool mirrorY) const;
  ImageTexture& Keep(int width, int height, bool mirrorX, bool mirrorY, Image image) const;
  // Drops rasters not drawn for a while, keeping any this frame has drawn.
  void Trim() const;
  // The same over every sprite, at most once every so many frames.
  static void SweepIdleRasters();

  std::string m_svg;     // empty for a bitmap
  std::string m_origin;  // the file it came from, for error lines and a bitmap read later
  uint64_t m_hash = 0;   // of the SVG's text
  int m_width, m_height;
  float m_pixelsPerUnit;
  Vector2 m_pivot;
  mutable std::unique_ptr<ImageTexture> m_bitmap;  // null for an SVG and a bitmap not read yet
  mutable std::vector<std::unique_ptr<ImageTexture>> m_halves;  // [0] is half the bitmap
  mutable std::vector<Raster> m_rasters;
  struct Asked {
    int width, height;
    uint64_t frame;
  };
  mutable std::vector<Asked> m_asked;  // sizes stood in for lately
};

}  // namespace eng
