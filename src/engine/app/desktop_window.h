#pragma once
// The desktop window around the portrait game: opening it at a size the screen can show, the
// letterbox that keeps the game's shape in any window size, HiDPI pixels, F11 fullscreen, and
// the translation of mouse, touch and focus events into pointer events and AppActions; keys and
// game controllers go to KeysAndPads.
#include <SDL.h>

#include <optional>

#include "engine/app/keys_and_pads.h"
#include "engine/app/replay.h"
#include "engine/render/image.h"

namespace eng {

class RenderDevice;

// The widest and the narrowest shape the game is shown at (width / height): 9:16 and 9:21.
constexpr float kWidestAspect = 9.0f / 16.0f;
constexpr float kNarrowestAspect = 9.0f / 21.0f;

// The game's part of a window of `width`×`height` pixels: all of it when its shape lies between
// the two aspects, else the largest centred rectangle of the nearest one (bars at the sides of a
// wide window, above and below a very tall one).
SDL_Rect LetterboxArea(int width, int height);

// The window size to open: `width`×`height`, scaled down to fit `usable` (the display's usable
// bounds) with its shape kept.
SDL_Point FitWindowSize(int width, int height, const SDL_Rect& usable);

// Where to put a window of `size` (client pixels) whose window manager's frame has these
// borders, so that the whole frame lies in `usable`: the size scaled down with its shape kept,
// and the client's position, centred.
struct WindowBorders {
  int top = 0, left = 0, bottom = 0, right = 0;
};
SDL_Rect FitFramedWindow(SDL_Point size, const WindowBorders& borders, const SDL_Rect& usable);

// Opens the resizable HiDPI window, no taller than the display's usable height. Null after an
// error line.
SDL_Window* OpenDesktopWindow(int width, int height);

class DesktopWindow {
 public:
  struct Pointer {
    ReplayEvent::Kind kind;
    float x, y;  // game pixels: origin top-left of the game's area
  };

  DesktopWindow(SDL_Window* window, RenderDevice& device, Rgba8 barColor);

  // Lays the game out again in the window's pixels and tells Input the game's size.
  void Layout();
  // Once a frame, after the events: the window manager frames a new window a moment after it
  // opens, with or without an event after it, so the fit to the screen is tried each frame
  // until it is made (for a few seconds: with no window manager there is no frame).
  void Poll();
  // One SDL event: a pointer event of the game, if it is one; focus changes go out as
  // AppActions, F11 switches fullscreen, keys and pads go to KeysAndPads.
  std::optional<Pointer> Handle(const SDL_Event& e);

 private:
  enum class Source { None, Mouse, Touch };

  std::optional<Pointer> HandleMouse(const SDL_Event& e);
  std::optional<Pointer> HandleFinger(const SDL_Event& e);
  std::optional<Pointer> HandleWindow(const SDL_Event& e);
  void ToggleFullscreen();
  // Once the window manager has framed the window: shrinks it, if need be, so that its title
  // bar and borders fit on the screen too.
  void FitFrameOnce();
  // Window pixels from window points (they differ on a HiDPI screen), then game pixels.
  SDL_FPoint PointsToGame(float x, float y) const;
  std::optional<Pointer> Gesture(Source source, ReplayEvent::Kind kind, SDL_FPoint at);

  SDL_Window* m_window;
  RenderDevice& m_device;
  Rgba8 m_barColor;
  SDL_Rect m_area{};
  Source m_gesture = Source::None;  // what drives the pointer while it is down
  SDL_FingerID m_finger = 0;
  bool m_suspended = false;
  bool m_frameFitted = false;
  int m_fitTries = 0;
  KeysAndPads m_keysAndPads;
};

}  // namespace eng
