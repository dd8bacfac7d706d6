#pragma once
// A picture placed in the world: its pixels, how many of them make a world unit, and the pivot
// that sits on the object's position.
#include <filesystem>
#include <map>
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
  // SVGs are rasterised at twice their nominal size: crisp on a 1080-pixel-wide screen, where a
  // world unit spans about 192 pixels.
  static constexpr float kSvgRasterScale = 2;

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

  // `rasterScale` is how many texels the picture has per nominal pixel.
  Sprite(Image image, float pixelsPerUnit, Vector2 pivot, float rasterScale = 1);

  ImageTexture& texture() const { return *m_texture; }
  // The texture, or a box-filtered half (quarter, ...) of it, whichever is closest to being drawn
  // at one texel per pixel without going below 0.6: the software renderer samples rotated quads
  // at the nearest texel, so a large shrink would drop detail at random and shimmer.
  ImageTexture& TextureFor(float devicePixelsPerTexel) const;
  float pixelsPerUnit() const { return m_pixelsPerUnit; }
  // Fraction of the size from the bottom-left corner; (0.5, 0.5) is the centre.
  Vector2 pivot() const { return m_pivot; }
  // Size in world units.
  Vector2 size() const;
  float texelsPerUnit() const { return m_pixelsPerUnit * m_rasterScale; }

  // The sprite's shape in white, grown by `radius` texels on every side (and so that much larger
  // than the texture), for outlines. Made on first use for each radius.
  ImageTexture& Silhouette(int radius) const;

 private:
  std::unique_ptr<ImageTexture> m_texture;
  float m_pixelsPerUnit;
  Vector2 m_pivot;
  float m_rasterScale;
  mutable std::vector<std::unique_ptr<ImageTexture>> m_halves;  // [0] is half the texture
  mutable std::map<int, std::unique_ptr<ImageTexture>> m_silhouettes;
};

}  // namespace eng
