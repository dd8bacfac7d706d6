#pragma once
// The drawing surface: an SDL_Renderer on a window, or on a plain surface with no window at all.
// The program owns the device and hands it to the scene's RenderSystem; it must outlive that use
// (or be taken back with SetDevice(nullptr)).
//
// Between BeginFrame and EndFrame the draws are only listed. EndFrame compares the list with the
// last frame's: when they are the same, the screen and every target keep what that frame drew
// and the frame is not presented again; when only some screen draws moved or changed, only the
// areas they touched are drawn again. Once the draws before the first that changes stay the same,
// a picture of them is kept, and frames (whole or in places) start from it. Outside a frame,
// draws run at once.
#include <SDL_rect.h>
#include <SDL_render.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/image.h"

namespace eng {

class Texture;

class RenderDevice {
 public:
  enum class Backend { Software, Accelerated };

  // Software by default: under X11 it is faster than the GL path and every machine draws the
  // same pixels. Null, after an error line, when SDL cannot make a renderer.
  static std::unique_ptr<RenderDevice> CreateForWindow(SDL_Window* window, Backend backend = Backend::Software);
  // A software renderer on an RGBA surface of this size: no window, no video driver needed.
  static std::unique_ptr<RenderDevice> CreateHeadless(int width, int height);
  ~RenderDevice();
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  // Where the game draws inside the window (window pixels) and the colour of the bars around it.
  // The screen is then that area: its size, its draws, clips and read-backs are relative to it.
  // The next frame is drawn whole.
  void SetScreenArea(const SDL_Rect& area, Rgba8 barColor);

  // Output size in pixels (follows the window, or the screen area when one is set).
  int width() const;
  int height() const;
  SDL_Renderer* renderer() const { return m_renderer; }
  // The screen's own pixel format with an alpha channel: textures in it blit without conversion.
  uint32_t textureFormat() const { return m_textureFormat; }
  // Draws with SDL's software renderer, whose textures can be read back.
  bool software() const { return m_software; }
  // Never reused, so a texture can tell whether the device it was made on still exists.
  uint64_t serial() const { return m_serial; }
  static RenderDevice* FindLive(uint64_t serial);

  void BeginFrame();
  // Where the frame's list stands, for CoveredSince and MoveBefore.
  size_t Mark() const { return m_frame.commands.size(); }
  // An opaque draw over the whole screen, unclipped, was listed since `mark`.
  bool CoveredSince(size_t mark) const;
  // Moves the draws listed since `from` to run before those listed since `mark`.
  void MoveBefore(size_t mark, size_t from);
  // Runs the frame's draws; false when it was the same as the last one and so was not drawn.
  bool EndFrame();
  // The screen and targets show the last frame's draws, and no picture of that frame stood in
  // for one still to come: a frame with the same draws may be left out altogether.
  bool CanKeepLastFrame() const;
  // The next frame is drawn even if it is the same (the window lost its picture).
  void Invalidate() { m_lastValid = false; }

  // Draws into `target` (a texture made on this device) until it is set back to null, the screen.
  void SetTarget(Texture* target);
  void Clear(Color color);
  // Later draws on the current target only touch `clip` (device pixels); null lifts it.
  void SetClip(const SDL_Rect* clip);
  // An upright rectangle in plain colour.
  void FillRect(const SDL_FRect& rect, Rgba8 color);
  // `texture` over `dst` (device pixels of the current target), turned by `angle` degrees about
  // `centre` (relative to dst), mirrored by `flip`; scaled copies filter linearly when `smooth`.
  void Copy(Texture& texture, SDL_FRect dst, double angle = 0, SDL_FPoint centre = {},
            SDL_RendererFlip flip = SDL_FLIP_NONE, bool smooth = true);
  // Triangles, three indices each; `texture` may be null for plain colour.
  void Geometry(Texture* texture, const SDL_Vertex* vertices, int count, const int* indices, int indexCount);

  // What has been drawn on the screen this frame; read before Present. Rows top to bottom.
  Image ReadPixels() const;
  bool SavePng(const std::string& path) const;
  // Shows the frame; a frame that was not drawn leaves the window as it is, and one drawn again
  // only in places updates only those.
  void Present();

  // Reads a rectangle (engine pixels, origin bottom-left, clipped) of `target` (null: the screen).
  Image ReadTarget(SDL_Texture* target, PixelRect rect) const;

 private:
  struct Command {
    enum class Kind : uint8_t { Target, Clear, Clip, Fill, Copy, Geometry };
    Kind kind{};
    uint8_t flip = 0;
    bool smooth = false;
    bool hasRect = false;  // Clip: a rectangle, not none
    bool opaque = false;   // Copy: of an opaque texture
    Rgba8 color;
    uint64_t texture = 0;  // Texture::id(), 0 for none
    SDL_Texture* sdlTexture = nullptr;
    SDL_Rect src{}, clip{};
    SDL_FRect dst{};
    double angle = 0;
    SDL_FPoint centre{};
    uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
  };
  struct Frame {
    std::vector<Command> commands;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    int width = 0, height = 0;
  };

  RenderDevice(SDL_Renderer* renderer, SDL_Window* window, SDL_Surface* surface, bool keepsPicture);
  void Record(const Command& c);
  void Run(const Command& c, const Frame& frame);
  // The size of the target a command of the current list draws on.
  void TargetSize(SDL_Texture* target, int& w, int& h) const;
  // An opaque draw over all of a `width`×`height` screen.
  static bool Covers(const Command& c, int width, int height);
  // Drops the screen draws that a later opaque full-screen draw hides.
  void DropHidden(Frame& frame) const;
  static bool SameCommand(const Command& x, const Frame& a, const Command& y, const Frame& b);
  // The device pixels a draw may touch.
  static SDL_Rect Bounds(const Command& c, const Frame& frame);
  // `firstChanged`: the index of the first draw that differs (the list's size when none does).
  static bool ChangedAreas(const Frame& last, const Frame& now, std::vector<SDL_Rect>& areas, size_t& firstChanged);
  void BuildBase(const Frame& frame, size_t count);
  bool BaseStillHolds(bool whole, size_t firstChanged) const;
  static SDL_Rect ClipAfter(const Frame& frame, size_t count, const SDL_Rect& area);
  void RunFrom(const Frame& frame, size_t from);
  void RunWithin(const Frame& frame, const SDL_Rect& area, size_t from);
  // Makes the window the target, with the screen area as its viewport.
  void TargetScreen();
  // Paints the bars around the screen area.
  void PaintBars();

  SDL_Renderer* m_renderer;
  SDL_Window* m_window;    // null when headless
  SDL_Surface* m_surface;  // the headless device's pixels; null for a window
  uint64_t m_serial;
  uint32_t m_screenFormat;
  uint32_t m_textureFormat;
  bool m_software;
  bool m_keepsPicture;  // the screen holds its pixels after a present (not so with GL)
  bool m_recording = false;
  bool m_drawn = true;      // the last frame ran: it needs presenting
  std::vector<SDL_Rect> m_presentAreas;  // the screen areas it drew again; none: all of it
  int m_presentedWidth = 0, m_presentedHeight = 0;  // the window at the last whole present
  bool m_lastValid = false;  // m_last is what the screen and targets show
  // The screen as the first m_baseCount draws of the list leave it, while those stay the same
  // frame after frame: a frame, or an area drawn again, starts from it instead of the first draw.
  SDL_Texture* m_base = nullptr;
  size_t m_baseCount = 0;  // 0: no base
  int m_baseWidth = 0, m_baseHeight = 0;
  bool m_redrewInPlaces = false;  // the last frame was drawn again in places
  bool m_baseFailed = false;      // SDL could not make the base: not tried again
  Frame m_frame, m_last;
  Frame m_scratch;  // geometry drawn outside a frame
  SDL_Texture* m_target = nullptr;  // while recording
  std::optional<SDL_Rect> m_area;  // the game's part of the window; none: all of it
  Rgba8 m_barColor;
};

}  // namespace eng
