#pragma once
// The drawing surface: an SDL_Renderer on a window, or on a plain surface with no window at all.
// The program owns the device and hands it to the scene's RenderSystem; it must outlive that use
// (or be taken back with SetDevice(nullptr)).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/image.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace eng {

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

  // Output size in pixels (follows the window).
  int width() const;
  int height() const;
  SDL_Renderer* renderer() const { return m_renderer; }
  // Never reused, so a texture can tell whether the device it was made on still exists.
  uint64_t serial() const { return m_serial; }
  static RenderDevice* FindLive(uint64_t serial);

  // Draws into `target` (a texture made on this device) until it is set back to null, the screen.
  void SetTarget(SDL_Texture* target);
  void Clear(Color color);

  // What has been drawn on the screen this frame; read before Present. Rows top to bottom.
  Image ReadPixels() const;
  bool SavePng(const std::string& path) const;
  void Present();

  // Reads a rectangle (engine pixels, origin bottom-left, clipped) of `target` (null: the screen).
  Image ReadTarget(SDL_Texture* target, PixelRect rect) const;

 private:
  RenderDevice(SDL_Renderer* renderer, SDL_Window* window, SDL_Surface* surface);

  SDL_Renderer* m_renderer;
  SDL_Window* m_window;    // null when headless
  SDL_Surface* m_surface;  // the headless device's pixels; null for a window
  uint64_t m_serial;
};

}  // namespace eng
