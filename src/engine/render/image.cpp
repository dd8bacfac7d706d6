#include "engine/render/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "engine/core/log.h"

namespace eng {
namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

bool EndsWith(const std::string& s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The nominal size is only known after a first rasterisation at 1x; the sized one is kept.
SurfacePtr LoadSvg(const std::string& path, float scale) {
  SurfacePtr nominal(IMG_Load(path.c_str()));
  if (!nominal || scale == 1) return nominal;
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return nullptr;
  int w = std::max(1, static_cast<int>(std::lround(nominal->w * scale)));
  int h = std::max(1, static_cast<int>(std::lround(nominal->h * scale)));
  SurfacePtr sized(IMG_LoadSizedSVG_RW(rw, w, h));
  SDL_RWclose(rw);
  return sized;
}

Image FromSurface(SDL_Surface* surface) {
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) return {};
  Image image(rgba->w, rgba->h);
  SDL_LockSurface(rgba.get());
  const auto* src = static_cast<const uint8_t*>(rgba->pixels);
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(&image.rgba[static_cast<size_t>(y) * rgba->w * 4], src + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba.get());
  return image;
}

}  // namespace

Rgba8 ToRgba8(Color c) {
  auto channel = [](float v) { return static_cast<uint8_t>(std::lround(math::Clamp01(v) * 255.0f)); };
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

Image::Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}

Rgba8 Image::At(int x, int y) const {
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Image::Set(int x, int y, Rgba8 c) {
  uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
}

std::optional<Image> LoadImageFile(const std::string& path, float svgScale) {
  SurfacePtr surface = EndsWith(path, ".svg") ? LoadSvg(path, svgScale) : SurfacePtr(IMG_Load(path.c_str()));
  if (!surface) {
    Log::Error("render: cannot read image \"" + path + "\": " + IMG_GetError());
    return std::nullopt;
  }
  Image image = FromSurface(surface.get());
  if (image.empty()) {
    Log::Error("render: cannot convert image \"" + path + "\": " + SDL_GetError());
    return std::nullopt;
  }
  return image;
}

bool SavePng(const Image& image, const std::string& path, bool keepAlpha) {
  if (image.empty()) {
    Log::Error("render: cannot save an empty image to \"" + path + "\"");
    return false;
  }
  SurfacePtr rgba(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                                     image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32));
  SurfacePtr rgb = keepAlpha || !rgba ? nullptr : SurfacePtr(SDL_ConvertSurfaceFormat(rgba.get(), SDL_PIXELFORMAT_RGB24, 0));
  SDL_Surface* out = keepAlpha ? rgba.get() : rgb.get();
  if (!out || IMG_SavePNG(out, path.c_str()) != 0) {
    Log::Error("render: cannot save \"" + path + "\": " + IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace eng
