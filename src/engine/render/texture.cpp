#include "engine/render/texture.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/render_device.h"

namespace eng {

Texture::~Texture() {
  for (const Copy& c : m_copies)
    if (RenderDevice::FindLive(c.device)) SDL_DestroyTexture(c.texture);
}

SDL_Texture* Texture::DeviceTexture(RenderDevice& device) {
  // A dead device already freed its copies.
  std::erase_if(m_copies, [](const Copy& c) { return !RenderDevice::FindLive(c.device); });
  for (const Copy& c : m_copies)
    if (c.device == device.serial()) return c.texture;
  SDL_Texture* texture = Create(device);
  if (!texture) {
    Log::Error(std::string("render: cannot create a texture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  m_copies.push_back({device.serial(), texture});
  return texture;
}

RenderDevice* Texture::LastDevice(SDL_Texture** texture) const {
  for (auto it = m_copies.rbegin(); it != m_copies.rend(); ++it)
    if (RenderDevice* device = RenderDevice::FindLive(it->device)) {
      if (texture) *texture = it->texture;
      return device;
    }
  return nullptr;
}

ImageTexture::ImageTexture(Image image) : Texture(image.width, image.height), m_image(std::move(image)) {}

SDL_Texture* ImageTexture::Create(RenderDevice& device) {
  SDL_Texture* texture =
      SDL_CreateTexture(device.renderer(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width(), height());
  if (texture) SDL_UpdateTexture(texture, nullptr, m_image.rgba.data(), width() * 4);
  return texture;
}

}  // namespace eng
