#include "engine/render/render_device.h"

#include <SDL.h>

#include <algorithm>
#include <unordered_map>

#include "engine/core/log.h"

namespace eng {
namespace {

// Never destroyed: textures held by static caches ask it during exit.
std::unordered_map<uint64_t, RenderDevice*>& LiveDevices() {
  static auto* devices = new std::unordered_map<uint64_t, RenderDevice*>();
  return *devices;
}

uint64_t g_nextSerial = 1;

}  // namespace

RenderDevice::RenderDevice(SDL_Renderer* renderer, SDL_Window* window, SDL_Surface* surface)
    : m_renderer(renderer), m_window(window), m_surface(surface), m_serial(g_nextSerial++) {
  LiveDevices()[m_serial] = this;
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

RenderDevice::~RenderDevice() {
  LiveDevices().erase(m_serial);
  SDL_DestroyRenderer(m_renderer);  // frees every texture made on it
  if (m_surface) SDL_FreeSurface(m_surface);
}

std::unique_ptr<RenderDevice> RenderDevice::CreateForWindow(SDL_Window* window, Backend backend) {
  Uint32 flags = SDL_RENDERER_ACCELERATED;
  if (backend == Backend::Software) {
    // Without this the window's framebuffer silently goes through llvmpipe under X11.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    flags = SDL_RENDERER_SOFTWARE;
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer) {
    Log::Error(std::string("render: cannot create a renderer for the window: ") + SDL_GetError());
    return nullptr;
  }
  return std::unique_ptr<RenderDevice>(new RenderDevice(renderer, window, nullptr));
}

std::unique_ptr<RenderDevice> RenderDevice::CreateHeadless(int width, int height) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer) {
    Log::Error(std::string("render: cannot create a headless renderer: ") + SDL_GetError());
    if (surface) SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::unique_ptr<RenderDevice>(new RenderDevice(renderer, nullptr, surface));
}

RenderDevice* RenderDevice::FindLive(uint64_t serial) {
  auto it = LiveDevices().find(serial);
  return it == LiveDevices().end() ? nullptr : it->second;
}

// Not SDL_GetRendererOutputSize: the software renderer answers with the size of the current
// render target, not the screen's.
int RenderDevice::width() const {
  if (m_surface) return m_surface->w;
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(m_window, &w, &h);
  return w;
}

int RenderDevice::height() const {
  if (m_surface) return m_surface->h;
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(m_window, &w, &h);
  return h;
}

void RenderDevice::SetTarget(SDL_Texture* target) { SDL_SetRenderTarget(m_renderer, target); }

void RenderDevice::Clear(Color color) {
  Rgba8 c = ToRgba8(color);
  SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
  SDL_RenderClear(m_renderer);
}

Image RenderDevice::ReadTarget(SDL_Texture* target, PixelRect rect) const {
  SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
  SDL_SetRenderTarget(m_renderer, target);
  int w = width(), h = height();
  if (target) SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
  int x0 = std::max(rect.x, 0), y0 = std::max(rect.y, 0);
  int x1 = std::min(rect.x + rect.width, w), y1 = std::min(rect.y + rect.height, h);
  Image image;
  if (x1 > x0 && y1 > y0) {
    image = Image(x1 - x0, y1 - y0);
    SDL_Rect area{x0, h - y1, image.width, image.height};  // SDL counts rows from the top
    if (SDL_RenderReadPixels(m_renderer, &area, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4) != 0) {
      Log::Error(std::string("render: cannot read pixels back: ") + SDL_GetError());
      image = Image();
    }
  }
  SDL_SetRenderTarget(m_renderer, previous);
  return image;
}

Image RenderDevice::ReadPixels() const { return ReadTarget(nullptr, {0, 0, width(), height()}); }

bool RenderDevice::SavePng(const std::string& path) const { return eng::SavePng(ReadPixels(), path); }

void RenderDevice::Present() { SDL_RenderPresent(m_renderer); }

}  // namespace eng
