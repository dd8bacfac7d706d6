#pragma once
// An off-screen target a camera can draw into, read back and save.
#include <memory>
#include <string>

#include "engine/render/texture.h"

namespace eng {

class Sprite;

class RenderTexture final : public Texture {
 public:
  RenderTexture(int width, int height) : Texture(width, height) {}

  // What has been drawn into it (rows top to bottom). `rect` is in its pixels, origin
  // bottom-left, clipped to the texture. Empty, after a warning, if it was never drawn into.
  Image ReadPixels() const;
  Image ReadPixels(PixelRect rect) const;
  bool SavePng(const std::string& path, bool keepAlpha = true) const;
  // A sprite holding a copy of the current pixels; null if it was never drawn into.
  std::shared_ptr<Sprite> ToSprite(float pixelsPerUnit = 100) const;

 protected:
  SDL_Texture* Create(RenderDevice& device) override;
};

}  // namespace eng
