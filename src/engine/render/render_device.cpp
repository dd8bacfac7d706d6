#include "engine/render/render_device.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "engine/content/resources.h"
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

bool CoversRect(const SDL_FRect& r, int w, int h) {
  return r.x <= 0 && r.y <= 0 && r.x + r.w >= static_cast<float>(w) && r.y + r.h >= static_cast<float>(h);
}

bool SameBytes(const void* a, const void* b, size_t n) { return n == 0 || std::memcmp(a, b, n) == 0; }

}  // namespace

RenderDevice::RenderDevice(SDL_Renderer* renderer, SDL_Window* window, SDL_Surface* surface, bool keepsPicture)
    : m_renderer(renderer),
      m_window(window),
      m_surface(surface),
      m_serial(g_nextSerial++),
      m_screenFormat(surface ? surface->format->format : SDL_GetWindowPixelFormat(window)),
      m_textureFormat(WithAlpha(m_screenFormat)),
      m_software(false),
      m_keepsPicture(keepsPicture) {
  SDL_RendererInfo info{};
  m_software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  LiveDevices()[m_serial] = this;
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

RenderDevice::~RenderDevice() {
  // Pictures that only this device holds are read back, as another device may draw them; cached
  // assets nothing uses are let go first, so the program's exit does not read them all back.
  Resources::UnloadUnusedAssets();
  ImageTexture::ReadBackFrom(*this);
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
void RenderDevice::SetScreenArea(const SDL_Rect& area, Rgba8 barColor) {
  m_area = area;
  m_barColor = barColor;
  m_lastValid = false;
}

void RenderDevice::TargetScreen() {
  SDL_SetRenderTarget(m_renderer, nullptr);
  // SDL resets the viewport when the window changes size: set it every time.
  if (m_area) SDL_RenderSetViewport(m_renderer, &*m_area);
}

void RenderDevice::PaintBars() {
  if (!m_area) return;
  SDL_SetRenderTarget(m_renderer, nullptr);
  SDL_RenderSetViewport(m_renderer, nullptr);
  SDL_SetRenderDrawColor(m_renderer, m_barColor.r, m_barColor.g, m_barColor.b, 255);
  SDL_RenderClear(m_renderer);
  TargetScreen();
}

int RenderDevice::width() const {
  if (m_area) return m_area->w;
  if (m_surface) return m_surface->w;
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(m_window, &w, &h);
  return w;
}

int RenderDevice::height() const {
  if (m_area) return m_area->h;
  if (m_surface) return m_surface->h;
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(m_window, &w, &h);
  return h;
}

void RenderDevice::BeginFrame() {
  AdvanceDrawFrame();
  SetInDrawFrame(true);
  m_recording = true;
  m_target = nullptr;
  m_frame.commands.clear();
  m_frame.vertices.clear();
  m_frame.indices.clear();
  m_frame.width = width();
  m_frame.height = height();
}

bool RenderDevice::CanKeepLastFrame() const {
  return m_keepsPicture && m_lastValid && !m_drawn && m_last.width == width() && m_last.height == height() &&
         LastStandInFrame() != DrawFrame();
}

bool RenderDevice::EndFrame() {
  m_recording = false;
  SetInDrawFrame(false);
  if (m_target) Record({.kind = Command::Kind::Target});
  DropHidden(m_frame);
  std::vector<SDL_Rect> changed;
  size_t firstChanged = 0;
  bool whole = !m_keepsPicture || !m_lastValid || !ChangedAreas(m_last, m_frame, changed, firstChanged);
  m_drawn = whole || !changed.empty();
  m_presentAreas = whole ? std::vector<SDL_Rect>{} : changed;
  if (!BaseStillHolds(whole, firstChanged)) m_baseCount = 0;
  if (whole) {
    PaintBars();
    RunFrom(m_frame, m_baseCount);
  } else if (!changed.empty()) {
    // Only once the same part stays still for a second frame: a lone change is not worth it.
    if (m_baseCount == 0 && m_redrewInPlaces) BuildBase(m_frame, firstChanged);
    for (const SDL_Rect& area : changed) RunWithin(m_frame, area, m_baseCount);
  }
  m_redrewInPlaces = !whole && !changed.empty();
  if (m_drawn) TargetScreen();
  std::swap(m_frame, m_last);
  m_lastValid = true;
  return m_drawn;
}

bool RenderDevice::SameCommand(const Command& x, const Frame& a, const Command& y, const Frame& b) {
  if (x.kind != y.kind || x.flip != y.flip || x.smooth != y.smooth || x.hasRect != y.hasRect || x.opaque != y.opaque ||
      !(x.color == y.color) || x.texture != y.texture || x.angle != y.angle ||
      !SameBytes(&x.src, &y.src, sizeof x.src) || !SameBytes(&x.clip, &y.clip, sizeof x.clip) ||
      !SameBytes(&x.dst, &y.dst, sizeof x.dst) || !SameBytes(&x.centre, &y.centre, sizeof x.centre) ||
      x.vertexCount != y.vertexCount || x.indexCount != y.indexCount)
    return false;
  return SameBytes(a.vertices.data() + x.firstVertex, b.vertices.data() + y.firstVertex, x.vertexCount * sizeof(SDL_Vertex)) &&
         SameBytes(a.indices.data() + x.firstIndex, b.indices.data() + y.firstIndex, x.indexCount * sizeof(int));
}

SDL_Rect RenderDevice::Bounds(const Command& c, const Frame& frame) {
  float x0 = c.dst.x, y0 = c.dst.y, x1 = c.dst.x + c.dst.w, y1 = c.dst.y + c.dst.h;
  if (c.kind == Command::Kind::Copy && c.angle != 0) {
    // Turned about its centre: within the circle through the farthest corner.
    float px = c.dst.x + c.centre.x, py = c.dst.y + c.centre.y;
    float dx = std::max(std::abs(c.centre.x), std::abs(c.dst.w - c.centre.x));
    float dy = std::max(std::abs(c.centre.y), std::abs(c.dst.h - c.centre.y));
    float reach = std::hypot(dx, dy);
    x0 = px - reach, y0 = py - reach, x1 = px + reach, y1 = py + reach;
  } else if (c.kind == Command::Kind::Geometry) {
    x0 = y0 = 1e9f, x1 = y1 = -1e9f;
    for (uint32_t i = 0; i < c.vertexCount; ++i) {
      const SDL_FPoint& p = frame.vertices[c.firstVertex + i].position;
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
  }
  // A pixel of margin for filtering and SDL's own rounding.
  int ix0 = static_cast<int>(std::floor(x0)) - 1, iy0 = static_cast<int>(std::floor(y0)) - 1;
  int ix1 = static_cast<int>(std::ceil(x1)) + 1, iy1 = static_cast<int>(std::ceil(y1)) + 1;
  return {ix0, iy0, std::max(0, ix1 - ix0), std::max(0, iy1 - iy0)};
}

// The screen areas where `now` differs from `last`, merged into a few rectangles; false when the
// difference is not a matter of places on the screen (another list, a change on a target or in a
// clip) or covers most of it: then the whole frame is drawn.
bool RenderDevice::ChangedAreas(const Frame& last, const Frame& now, std::vector<SDL_Rect>& areas,
                                size_t& firstChanged) {
  constexpr size_t kMaxAreas = 4;
  if (last.width != now.width || last.height != now.height || last.commands.size() != now.commands.size())
    return false;
  const SDL_Rect screen{0, 0, now.width, now.height};
  firstChanged = now.commands.size();
  bool onTarget = false;
  auto add = [&](SDL_Rect r) {
    if (SDL_IntersectRect(&r, &screen, &r)) areas.push_back(r);
  };
  for (size_t i = 0; i < now.commands.size(); ++i) {
    const Command &x = last.commands[i], &y = now.commands[i];
    if (y.kind == Command::Kind::Target) onTarget = y.sdlTexture != nullptr;
    if (SameCommand(x, last, y, now)) continue;
    if (areas.empty()) firstChanged = i;
    if (onTarget || x.kind != y.kind || y.kind == Command::Kind::Target || y.kind == Command::Kind::Clip ||
        y.kind == Command::Kind::Clear)
      return false;
    add(Bounds(x, last));
    add(Bounds(y, now));
  }
  // Overlapping areas become one; past a few, the two whose union grows least.
  auto size = [](const SDL_Rect& r) { return static_cast<int64_t>(r.w) * r.h; };
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < areas.size() && !merged; ++i)
      for (size_t j = i + 1; j < areas.size() && !merged; ++j) {
        if (!SDL_HasIntersection(&areas[i], &areas[j])) continue;
        SDL_UnionRect(&areas[i], &areas[j], &areas[i]);
        areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
        merged = true;
      }
    if (!merged && areas.size() > kMaxAreas) {
      size_t bi = 0, bj = 1;
      int64_t best = INT64_MAX;
      for (size_t i = 0; i < areas.size(); ++i)
        for (size_t j = i + 1; j < areas.size(); ++j) {
          SDL_Rect both;
          SDL_UnionRect(&areas[i], &areas[j], &both);
          if (int64_t grow = size(both) - size(areas[i]) - size(areas[j]); grow < best) best = grow, bi = i, bj = j;
        }
      SDL_UnionRect(&areas[bi], &areas[bj], &areas[bi]);
      areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(bj));
      merged = true;
    }
  }
  int64_t total = 0;
  for (const SDL_Rect& r : areas) total += size(r);
  return total * 2 <= size(screen);
}

// Draws the screen draws of `frame` before `count` into the base: what the screen shows under
// the draws that change. Draws on targets are left out: the targets keep what they hold.
void RenderDevice::BuildBase(const Frame& frame, size_t count) {
  const int w = width(), h = height();
  if (m_base && (m_baseWidth != w || m_baseHeight != h)) {
    SDL_DestroyTexture(m_base);
    m_base = nullptr;
  }
  if (!m_base) {
    if (m_baseFailed) return;
    m_base = SDL_CreateTexture(m_renderer, m_screenFormat, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!m_base) {
      Log::Warning(std::string("render: no picture of the still draws, they are drawn again: ") + SDL_GetError());
      m_baseFailed = true;
      return;
    }
    SDL_SetTextureBlendMode(m_base, SDL_BLENDMODE_NONE);
    m_baseWidth = w, m_baseHeight = h;
  }
  SDL_SetRenderTarget(m_renderer, m_base);
  bool onTarget = false;
  for (size_t i = 0; i < count; ++i) {
    const Command& c = frame.commands[i];
    if (c.kind == Command::Kind::Target) onTarget = c.sdlTexture != nullptr;
    else if (!onTarget) Run(c, frame);
  }
  SDL_RenderSetClipRect(m_renderer, nullptr);
  m_baseCount = count;
}

// The base is what the screen shows under the first m_baseCount draws of the last frame; it
// still is for this one when those draws are the same and (drawn whole, as a target drawn later
// in the list may have changed since) no draw of this frame goes on a target after them.
bool RenderDevice::BaseStillHolds(bool whole, size_t firstChanged) const {
  const size_t count = m_baseCount;
  if (count == 0 || m_baseWidth != m_frame.width || m_baseHeight != m_frame.height) return false;
  if (!whole) return firstChanged >= count;
  if (m_last.commands.size() < count || m_frame.commands.size() < count) return false;
  for (size_t i = 0; i < count; ++i)
    if (!SameCommand(m_last.commands[i], m_last, m_frame.commands[i], m_frame)) return false;
  for (size_t i = count; i < m_frame.commands.size(); ++i)
    if (m_frame.commands[i].kind == Command::Kind::Target && m_frame.commands[i].sdlTexture) return false;
  return true;
}

// The clip in force on the screen after the first `count` draws of `frame`, within `area`.
SDL_Rect RenderDevice::ClipAfter(const Frame& frame, size_t count, const SDL_Rect& area) {
  SDL_Rect clip = area;
  bool onTarget = false;
  for (size_t i = 0; i < count; ++i) {
    const Command& c = frame.commands[i];
    if (c.kind == Command::Kind::Target) onTarget = c.sdlTexture != nullptr;
    if (c.kind != Command::Kind::Clip || onTarget) continue;
    clip = area;
    if (c.hasRect && !SDL_IntersectRect(&c.clip, &area, &clip)) clip = {area.x, area.y, 0, 0};
  }
  return clip;
}

// The whole frame, from the `from`th draw on over the base (0: all of it).
void RenderDevice::RunFrom(const Frame& frame, size_t from) {
  if (from > 0) {
    TargetScreen();
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_RenderCopy(m_renderer, m_base, nullptr, nullptr);
    const SDL_Rect screen{0, 0, frame.width, frame.height};
    const SDL_Rect clip = ClipAfter(frame, from, screen);
    SDL_RenderSetClipRect(m_renderer, SDL_RectEquals(&clip, &screen) ? nullptr : &clip);
  }
  for (size_t i = from; i < frame.commands.size(); ++i) Run(frame.commands[i], frame);
}

// Draws the frame's screen draws again inside `area` only, from the `from`th on over the base
// (0: all of them); render targets keep what they have.
void RenderDevice::RunWithin(const Frame& frame, const SDL_Rect& area, size_t from) {
  TargetScreen();
  SDL_Rect clip = area;
  if (from > 0) {
    SDL_RenderSetClipRect(m_renderer, &area);
    SDL_RenderCopy(m_renderer, m_base, &area, &area);
    clip = ClipAfter(frame, from, area);
  }
  SDL_RenderSetClipRect(m_renderer, &clip);
  bool onTarget = false;  // the base ends on the screen: its first changed draw is there
  for (size_t i = from; i < frame.commands.size(); ++i) {
    const Command& c = frame.commands[i];
    if (c.kind == Command::Kind::Target) onTarget = c.sdlTexture != nullptr;
    if (onTarget) continue;
    switch (c.kind) {
      case Command::Kind::Target: break;
      case Command::Kind::Clip:
        clip = area;
        if (c.hasRect && !SDL_IntersectRect(&c.clip, &area, &clip)) clip = {area.x, area.y, 0, 0};
        SDL_RenderSetClipRect(m_renderer, &clip);
        break;
      case Command::Kind::Clear:  // SDL clears past the clip: fill the area instead
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(m_renderer, c.color.r, c.color.g, c.color.b, c.color.a);
        SDL_RenderFillRect(m_renderer, &area);
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
        break;
      default: {
        SDL_Rect bounds = Bounds(c, frame);
        if (clip.w > 0 && clip.h > 0 && SDL_HasIntersection(&bounds, &clip)) Run(c, frame);
      }
    }
  }
  SDL_RenderSetClipRect(m_renderer, nullptr);
}

bool RenderDevice::Covers(const Command& c, int width, int height) {
  return c.kind == Command::Kind::Clear ||
         (c.kind == Command::Kind::Fill && c.color.a == 255 && CoversRect(c.dst, width, height)) ||
         (c.kind == Command::Kind::Copy && c.opaque && c.angle == 0 && CoversRect(c.dst, width, height));
}

bool RenderDevice::CoveredSince(size_t mark) const {
  bool onTarget = false, clipped = false;
  for (size_t i = mark; i < m_frame.commands.size(); ++i) {
    const Command& c = m_frame.commands[i];
    if (c.kind == Command::Kind::Target) onTarget = c.sdlTexture != nullptr, clipped = false;
    if (c.kind == Command::Kind::Clip) clipped = c.hasRect;
    if (!onTarget && !clipped && Covers(c, m_frame.width, m_frame.height)) return true;
  }
  return false;
}

void RenderDevice::MoveBefore(size_t mark, size_t from) {
  auto& c = m_frame.commands;
  std::rotate(c.begin() + static_cast<std::ptrdiff_t>(mark), c.begin() + static_cast<std::ptrdiff_t>(from), c.end());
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
    if (!target && !clipped && Covers(c, frame.width, frame.height)) cover = i;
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
  m_baseCount = 0;
  m_drawn = true;
  m_presentAreas.clear();
  Run(c, m_frame);
}

void RenderDevice::TargetSize(SDL_Texture* target, int& w, int& h) const {
  w = width(), h = height();
  if (target) SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
}

void RenderDevice::Run(const Command& c, const Frame& frame) {
  switch (c.kind) {
    case Command::Kind::Target:
      if (c.sdlTexture)
        SDL_SetRenderTarget(m_renderer, c.sdlTexture);
      else
        TargetScreen();
      break;
    case Command::Kind::Clear:
      SDL_SetRenderDrawColor(m_renderer, c.color.r, c.color.g, c.color.b, c.color.a);
      if (m_area && !SDL_GetRenderTarget(m_renderer)) {
        // SDL clears past the viewport, over the bars: fill the screen area instead.
        SDL_Rect all{0, 0, m_area->w, m_area->h};
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(m_renderer, &all);
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
      } else {
        SDL_RenderClear(m_renderer);
      }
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
    if (scaled && !CoversRect(dst, tw, th) && (dst.x < 0 || dst.y < 0 || dst.x + dst.w > tw || dst.y + dst.h > th)) {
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
    m_baseCount = 0;
    m_drawn = true;
    m_presentAreas.clear();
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
    if (!target && m_area) {
      // SDL reads the window in its own pixels, bars included, whatever the viewport.
      area.x += m_area->x;
      area.y += m_area->y;
    }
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
  int w = 0, h = 0;
  if (m_window) SDL_GetWindowSizeInPixels(m_window, &w, &h);
  // Only the areas drawn again go to the window: the software renderer draws on the window's
  // own surface, which SDL would otherwise send whole, whatever changed. Not once the window
  // has changed size since the last whole present: SDL makes that surface again on the next
  // present, and the next frame is drawn whole.
  const bool inPlaces = m_drawn && m_window && m_software && !m_presentAreas.empty();
  if (inPlaces && w == m_presentedWidth && h == m_presentedHeight) {
    SDL_RenderFlush(m_renderer);
    const SDL_Rect window{0, 0, w, h};
    for (SDL_Rect& r : m_presentAreas) {
      if (m_area) r.x += m_area->x, r.y += m_area->y;
      SDL_IntersectRect(&r, &window, &r);
    }
    SDL_UpdateWindowSurfaceRects(m_window, m_presentAreas.data(), static_cast<int>(m_presentAreas.size()));
  } else if (m_drawn) {
    if (inPlaces) m_lastValid = false;
    SDL_RenderPresent(m_renderer);
    m_presentedWidth = w, m_presentedHeight = h;
  }
  m_presentAreas.clear();
  m_drawn = !m_keepsPicture;  // a frame drawn outside BeginFrame/EndFrame still shows
}

}  // namespace eng
