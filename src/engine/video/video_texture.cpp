/*
 * Keeps the picture in m_rgba as well as in the SDL texture, so that Create can fill a new texture
 * with the latest upload.
 */
#include "engine/video/video_texture.h"

#include <SDL.h>

#include <utility>

#include "engine/render/render_device.h"

namespace eng::video {

VideoTexture::VideoTexture(int width, int height)
    : Texture(width, height), m_rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0) {}

void VideoTexture::Upload(std::vector<uint8_t> rgba) {
  // A buffer of another size is ignored: SDL reads height rows of width × 4 bytes through a bare
  // pointer.
  if (rgba.size() != m_rgba.size()) return;
  m_rgba = std::move(rgba);
  PixelsChanged();
  SDL_Texture* texture = nullptr;
  if (LastDevice(&texture)) SDL_UpdateTexture(texture, nullptr, m_rgba.data(), width() * 4);
}

SDL_Texture* VideoTexture::Create(RenderDevice& device) {
  SDL_Texture* texture =
      SDL_CreateTexture(device.renderer(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width(), height());
  if (texture) SDL_UpdateTexture(texture, nullptr, m_rgba.data(), width() * 4);
  return texture;
}

}  // namespace eng::video
