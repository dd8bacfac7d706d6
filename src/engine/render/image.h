#pragma once
// RGBA pictures on the CPU side: what sprites are made from, what read-back returns, what PNG
// files hold.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace eng {

struct Rgba8 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Rgba8&) const = default;
};

// Each channel clamped to 0..1 and rounded to the nearest of 0..255.
Rgba8 ToRgba8(Color c);

// A rectangle of pixels in engine screen coordinates: origin bottom-left, y up.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
};

// 8-bit RGBA, straight (not premultiplied) alpha; rows run top to bottom, as in image files.
struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes

  Image() = default;
  Image(int w, int h);  // transparent black
  bool empty() const { return width <= 0 || height <= 0; }
  // (x, y) counts from the top-left corner, like the rows.
  Rgba8 At(int x, int y) const;
  void Set(int x, int y, Rgba8 c);
};

// Reads a PNG (or anything SDL_image reads; an SVG at its nominal size). Logs an error line and
// yields nothing when the file is missing or unreadable.
std::optional<Image> LoadImageFile(const std::string& path);

// The nominal size in pixels of an SVG's text, as SDL_image would rasterise it, read from the
// root element's width and height (plain or "px" numbers) or else its viewBox; nothing when the
// header gives neither.
std::optional<std::pair<int, int>> SvgNominalSize(std::string_view svg);
// The SVG's text rasterised to exactly `width`×`height` pixels, stretched to fill them. `name`
// is for the error line logged when it cannot be read.
std::optional<Image> RasterizeSvg(std::string_view svg, int width, int height, const std::string& name);

// The picture mirrored left-right and/or top-bottom.
Image Mirrored(const Image& image, bool mirrorX, bool mirrorY);

// Writes a PNG, with or without its alpha channel; false, after an error line, on failure.
bool SavePng(const Image& image, const std::string& path, bool keepAlpha = true);

}  // namespace eng
