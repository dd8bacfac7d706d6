/*
 * Creates a texture that can be drawn into and copies its pixels back to memory. SavePng and
 * ToSprite both start from the full ReadPixels, which needs the device the texture was last used
 * with.
 */
#include "engine/render/render_texture.h"

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/render/render_device.h"
#include "engine/render/sprite.h"

namespace eng {

SDL_Texture* RenderTexture::Create(RenderDevice& device) {
  // Target access is what lets SDL render into the texture; SDL returns null if creation fails.
  return SDL_CreateTexture(device.renderer(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width(), height());
}

Image RenderTexture::ReadPixels() const { return ReadPixels({0, 0, width(), height()}); }

Image RenderTexture::ReadPixels(PixelRect rect) const {
  SDL_Texture* texture = nullptr;
  RenderDevice* device = LastDevice(&texture);
  if (!device) {
    Log::Warning("render: reading a render texture that was never drawn into");
    return {};
  }
  return device->ReadTarget(texture, rect);
}

bool RenderTexture::SavePng(const std::string& path, bool keepAlpha) const {
  return eng::SavePng(ReadPixels(), path, keepAlpha);
}

std::shared_ptr<Sprite> RenderTexture::ToSprite(float pixelsPerUnit) const {
  Image image = ReadPixels();
  // An empty read gives null, not a sprite of zero size.
  return image.empty() ? nullptr : Sprite::FromImage(std::move(image), pixelsPerUnit);
}

}  // namespace eng
