#include "engine/render/render_device.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace eng {
namespace {

// Never destroyed: textures held by static caches ask it during exit.
std::unordered_map<uint64_t, RenderDevice*>& LiveDevices() {
  static auto* devices = new std::unordered_map<uint64_t, RenderDevice*>();
  return *devices;
}

uint64_t g_nextSerial = 1;

// The screen's format with an alpha channel in the bits it leaves unused.
uint32_t WithAlpha(uint32_t format) {
  if (SDL_ISPIXELFORMAT_ALPHA(format)) return format;
  switch (format) {
    case SDL_PIXELFORMAT_RGB888: return SDL_PIXELFORMAT_ARGB8888;
    case SDL_PIXELFORMAT_BGR888: return SDL_PIXELFORMAT_ABGR8888;
    case SDL_PIXELFORMAT_RGBX8888: return SDL_PIXELFORMAT_RGBA8888;
    case SDL_PIXELFORMAT_BGRX8888: return SDL_PIXELFORMAT_BGRA8888;
    default: return SDL_PIXELFORMAT_RGBA32;
  }
}

bool Covers(const SDL_FRect& r, int w, int h) {
  return r.x <= 0 && r.y <= 0 && r.x + r.w >= static_cast<float>(w) && r.y + r.h >= static_cast<float>(h);
}

bool SameBytes(const void* a, const void* b, size_t n) { return n == 0 || std::memcmp(a, b, n) == 0; }

}  // namespace

RenderDevice::RenderDevice(SDL_Renderer* renderer, SDL_Window* window, SDL_Surface* surface, bool keepsPicture)
    : m_renderer(renderer),
      m_window(window),
      m_surface(surface),
      m_serial(g_nextSerial++),
      m_textureFormat(WithAlpha(surface ? surface->format->format : SDL_GetWindowPixelFormat(window))),
      m_keepsPicture(keepsPicture) {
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
  return std::unique_ptr<RenderDevice>(new RenderDevice(renderer, window, nullptr, backend == Backend::Software));
}

std::unique_ptr<RenderDevice> RenderDevice::CreateHeadless(int width, int height) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer) {
    Log::Error(std::string("render: cannot create a headless renderer: ") + SDL_GetError());
    if (surface) SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::unique_ptr<RenderDevice>(new RenderDevice(renderer, nullptr, surface, true));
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

void RenderDevice::BeginFrame() {
  AdvanceDrawFrame();
  m_recording = true;
  m_target = nullptr;
  m_frame.commands.clear();
  m_frame.vertices.clear();
  m_frame.indices.clear();
  m_frame.width = width();
  m_frame.height = height();
}

bool RenderDevice::EndFrame() {
  m_recording = false;
  if (m_target) Record({.kind = Command::Kind::Target});
  m_drawn = !(m_keepsPicture && m_lastValid && SameFrame(m_frame, m_last));
  if (m_drawn) {
    Frame shown = m_frame;
    DropHidden(shown);
    for (const Command& c : shown.commands) Run(c, shown);
    SDL_SetRenderTarget(m_renderer, nullptr);
  }
  std::swap(m_frame, m_last);
  m_lastValid = true;
  return m_drawn;
}

bool RenderDevice::SameFrame(const Frame& a, const Frame& b) {
  if (a.width != b.width || a.height != b.height || a.commands.size() != b.commands.size() ||
      a.vertices.size() != b.vertices.size() || a.indices != b.indices)
    return false;
  for (size_t i = 0; i < a.commands.size(); ++i) {
    const Command &x = a.commands[i], &y = b.commands[i];
    if (x.kind != y.kind || x.flip != y.flip || x.smooth != y.smooth || x.hasRect != y.hasRect || x.opaque != y.opaque || !(x.color == y.color) ||
        x.texture != y.texture || x.angle != y.angle || !SameBytes(&x.src, &y.src, sizeof x.src) ||
        !SameBytes(&x.clip, &y.clip, sizeof x.clip) || !SameBytes(&x.dst, &y.dst, sizeof x.dst) ||
        !SameBytes(&x.centre, &y.centre, sizeof x.centre) || x.firstVertex != y.firstVertex ||
        x.vertexCount != y.vertexCount || x.firstIndex != y.firstIndex || x.indexCount != y.indexCount)
      return false;
  }
  return SameBytes(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(SDL_Vertex));
}

// An opaque draw over the whole screen hides every screen draw before it (a menu's background
// over the world's cameras): those are not run at all.
void RenderDevice::DropHidden(Frame& frame) const {
  SDL_Texture* target = nullptr;
  bool clipped = false;
  size_t cover = 0;  // index of the last covering draw, 0 for none
  for (size_t i = 0; i < frame.commands.size(); ++i) {
    const Command& c = frame.commands[i];
    if (c.kind == Command::Kind::Target) target = c.sdlTexture, clipped = false;
    if (c.kind == Command::Kind::Clip) clipped = c.hasRect;
    if (target || clipped) continue;
    bool covers = c.kind == Command::Kind::Clear ||
                  (c.kind == Command::Kind::Fill && c.color.a == 255 && Covers(c.dst, frame.width, frame.height)) ||
                  (c.kind == Command::Kind::Copy && c.opaque && c.angle == 0 && Covers(c.dst, frame.width, frame.height));
    if (covers) cover = i;
  }
  if (cover == 0) return;
  std::vector<Command> kept;
  target = nullptr;
  for (size_t i = 0; i < frame.commands.size(); ++i) {
    const Command& c = frame.commands[i];
    if (c.kind == Command::Kind::Target) target = c.sdlTexture;
    bool drawsOnScreen = !target && c.kind != Command::Kind::Target && c.kind != Command::Kind::Clip;
    if (i < cover && drawsOnScreen) continue;
    kept.push_back(c);
  }
  frame.commands = std::move(kept);
}

void RenderDevice::Record(const Command& c) {
  if (m_recording) {
    m_frame.commands.push_back(c);
    return;
  }
  // Drawn outside a frame: the next frame cannot rely on what the last one left.
  m_lastValid = false;
  m_drawn = true;
  Run(c, m_frame);
}

void RenderDevice::TargetSize(SDL_Texture* target, int& w, int& h) const {
  w = width(), h = height();
  if (target) SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
}

void RenderDevice::Run(const Command& c, const Frame& frame) {
  switch (c.kind) {
    case Command::Kind::Target: SDL_SetRenderTarget(m_renderer, c.sdlTexture); break;
    case Command::Kind::Clear:
      SDL_SetRenderDrawColor(m_renderer, c.color.r, c.color.g, c.color.b, c.color.a);
      SDL_RenderClear(m_renderer);
      break;
    case Command::Kind::Clip: SDL_RenderSetClipRect(m_renderer, c.hasRect ? &c.clip : nullptr); break;
    case Command::Kind::Fill:
      SDL_SetRenderDrawBlendMode(m_renderer, c.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(m_renderer, c.color.r, c.color.g, c.color.b, c.color.a);
      SDL_RenderFillRectF(m_renderer, &c.dst);
      SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
      break;
    case Command::Kind::Copy:
      SDL_SetTextureColorMod(c.sdlTexture, 255, 255, 255);
      SDL_SetTextureAlphaMod(c.sdlTexture, 255);
      SDL_SetTextureScaleMode(c.sdlTexture, c.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
      if (c.angle == 0 && c.flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(m_renderer, c.sdlTexture, &c.src, &c.dst);
      else
        SDL_RenderCopyExF(m_renderer, c.sdlTexture, &c.src, &c.dst, c.angle, &c.centre,
                          static_cast<SDL_RendererFlip>(c.flip));
      break;
    case Command::Kind::Geometry:
      if (c.sdlTexture) {  // vertex colours do the tinting here
        SDL_SetTextureColorMod(c.sdlTexture, 255, 255, 255);
        SDL_SetTextureAlphaMod(c.sdlTexture, 255);
      }
      SDL_RenderGeometry(m_renderer, c.sdlTexture, frame.vertices.data() + c.firstVertex, static_cast<int>(c.vertexCount),
                         frame.indices.data() + c.firstIndex, static_cast<int>(c.indexCount));
      break;
  }
}

void RenderDevice::SetTarget(Texture* target) {
  SDL_Texture* t = target ? target->DeviceTexture(*this) : nullptr;
  if (target && !t) return;
  if (m_recording) m_target = t;
  Command c{.kind = Command::Kind::Target, .texture = target ? target->id() : 0};
  c.sdlTexture = t;
  Record(c);
}

void RenderDevice::Clear(Color color) { Record({.kind = Command::Kind::Clear, .color = ToRgba8(color)}); }

void RenderDevice::SetClip(const SDL_Rect* clip) {
  Command c{.kind = Command::Kind::Clip, .hasRect = clip != nullptr};
  if (clip) c.clip = *clip;
  Record(c);
}

void RenderDevice::FillRect(const SDL_FRect& rect, Rgba8 color) {
  if (color.a == 0) return;
  Command c{.kind = Command::Kind::Fill, .color = color};
  c.dst = rect;
  Record(c);
}

void RenderDevice::Copy(Texture& texture, SDL_FRect dst, double angle, SDL_FPoint centre, SDL_RendererFlip flip,
                        bool smooth) {
  SDL_Texture* t = texture.DeviceTexture(*this);
  if (!t || dst.w <= 0 || dst.h <= 0) return;
  int tw = 0, th = 0;
  TargetSize(m_recording ? m_target : SDL_GetRenderTarget(m_renderer), tw, th);
  SDL_Rect src{0, 0, texture.width(), texture.height()};
  if (angle == 0 && flip == SDL_FLIP_NONE) {
    if (dst.x >= static_cast<float>(tw) || dst.y >= static_cast<float>(th) || dst.x + dst.w <= 0 || dst.y + dst.h <= 0)
      return;  // off the target
    bool scaled = std::abs(dst.w - static_cast<float>(src.w)) > 0.01f || std::abs(dst.h - static_cast<float>(src.h)) > 0.01f;
    if (scaled && !Covers(dst, tw, th) && (dst.x < 0 || dst.y < 0 || dst.x + dst.w > tw || dst.y + dst.h > th)) {
      // Scale only the texels that land on the target: SDL would stretch the whole copy first.
      float sx = static_cast<float>(src.w) / dst.w, sy = static_cast<float>(src.h) / dst.h;
      int x0 = static_cast<int>(std::floor(std::max(0.0f, -dst.x) * sx));
      int y0 = static_cast<int>(std::floor(std::max(0.0f, -dst.y) * sy));
      int x1 = std::min(src.w, static_cast<int>(std::ceil((static_cast<float>(tw) - dst.x) * sx)));
      int y1 = std::min(src.h, static_cast<int>(std::ceil((static_cast<float>(th) - dst.y) * sy)));
      src = {x0, y0, x1 - x0, y1 - y0};
      dst = {dst.x + static_cast<float>(x0) / sx, dst.y + static_cast<float>(y0) / sy, static_cast<float>(src.w) / sx,
             static_cast<float>(src.h) / sy};
    }
  } else {
    float reach = std::hypot(dst.w, dst.h);  // a bound on the turned copy's extent about its centre
    float cx = dst.x + centre.x, cy = dst.y + centre.y;
    if (cx - reach >= static_cast<float>(tw) || cy - reach >= static_cast<float>(th) || cx + reach <= 0 || cy + reach <= 0)
      return;
  }
  Command c{.kind = Command::Kind::Copy, .flip = static_cast<uint8_t>(flip), .smooth = smooth,
            .opaque = texture.opaque(), .texture = texture.id()};
  c.sdlTexture = t;
  c.src = src;
  c.dst = dst;
  c.angle = angle;
  c.centre = centre;
  Record(c);
}

void RenderDevice::Geometry(Texture* texture, const SDL_Vertex* vertices, int count, const int* indices, int indexCount) {
  SDL_Texture* t = texture ? texture->DeviceTexture(*this) : nullptr;
  if (texture && !t) return;
  Frame& f = m_recording ? m_frame : m_scratch;
  if (!m_recording) f.vertices.clear(), f.indices.clear();
  Command c{.kind = Command::Kind::Geometry, .texture = texture ? texture->id() : 0};
  c.sdlTexture = t;
  c.firstVertex = static_cast<uint32_t>(f.vertices.size());
  c.vertexCount = static_cast<uint32_t>(count);
  c.firstIndex = static_cast<uint32_t>(f.indices.size());
  c.indexCount = static_cast<uint32_t>(indexCount);
  f.vertices.insert(f.vertices.end(), vertices, vertices + count);
  f.indices.insert(f.indices.end(), indices, indices + indexCount);
  if (m_recording) {
    m_frame.commands.push_back(c);
  } else {
    m_lastValid = false;
    m_drawn = true;
    Run(c, f);
  }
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

void RenderDevice::Present() {
  if (m_drawn) SDL_RenderPresent(m_renderer);
  m_drawn = !m_keepsPicture;  // a frame drawn outside BeginFrame/EndFrame still shows
}

}  // namespace eng
