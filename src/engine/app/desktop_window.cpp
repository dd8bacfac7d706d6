/*
 * Keeps the game's picture within set proportions inside a resizable window, and turns SDL events
 * into pointer events in the picture's own pixels. The application hands each event to Handle,
 * which sorts it to the mouse, finger or window code or passes it on to the keys and pads. Mouse
 * and finger events both end in Gesture, which lets one device at a time own a press. Positions
 * depend on the picture's area, which Layout computes at construction and again on each size
 * change.
 */
#include "engine/app/desktop_window.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/app/app_actions.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/render_device.h"

namespace eng {

// Cuts only the dimension that is too long and centres the result. The halving rounds down, so an
// odd spare pixel goes to the right or bottom bar.
SDL_Rect LetterboxArea(int width, int height) {
  if (width <= 0 || height <= 0) return {0, 0, std::max(width, 0), std::max(height, 0)};
  float aspect = static_cast<float>(width) / static_cast<float>(height);
  if (aspect > kWidestAspect) {
    int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * kWidestAspect)));
    return {(width - w) / 2, 0, w, height};
  }
  if (aspect < kNarrowestAspect) {
    int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) / kNarrowestAspect)));
    return {0, (height - h) / 2, width, h};
  }
  return {0, 0, width, height};
}

// Shrinks by one common factor and never enlarges. For 540x960 in a usable 1366x720 the factor is
// 720/960 = 0.75, giving 405x720. Unknown bounds, passed as an empty rectangle, leave the size as
// asked.
SDL_Point FitWindowSize(int width, int height, const SDL_Rect& usable) {
  if (usable.w <= 0 || usable.h <= 0) return {width, height};
  double scale = std::min({1.0, static_cast<double>(usable.w) / width, static_cast<double>(usable.h) / height});
  return {std::max(1, static_cast<int>(width * scale)), std::max(1, static_cast<int>(height * scale))};
}

// The result is the client area, without the frame. With usable bounds 1366x728 at the origin, a
// top border of 30 and a bottom one of 8, 690 rows remain: 540x960 becomes 388x690, placed at
// (489, 30).
SDL_Rect FitFramedWindow(SDL_Point size, const WindowBorders& b, const SDL_Rect& usable) {
  const SDL_Rect inside{usable.x + b.left, usable.y + b.top, usable.w - b.left - b.right, usable.h - b.top - b.bottom};
  if (inside.w <= 0 || inside.h <= 0) return {usable.x + b.left, usable.y + b.top, size.x, size.y};
  const SDL_Point fit = FitWindowSize(size.x, size.y, inside);
  return {inside.x + (inside.w - fit.x) / 2, inside.y + (inside.h - fit.y) / 2, fit.x, fit.y};
}

SDL_Window* OpenDesktopWindow(int width, int height) {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {};
  SDL_Point size = FitWindowSize(width, height, usable);
  SDL_Window* window = SDL_CreateWindow("Grapple", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
  if (!window) Log::Error(fmt::format("app: cannot open a window: {}", SDL_GetError()));
  return window;
}

DesktopWindow::DesktopWindow(SDL_Window* window, RenderDevice& device, Rgba8 barColor)
    : m_window(window), m_device(device), m_barColor(barColor) {
  Layout();
}

void DesktopWindow::Layout() {
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(m_window, &w, &h);
  m_area = LetterboxArea(w, h);
  // The device and the input must get the same area, or presses would land beside what is drawn.
  m_device.SetScreenArea(m_area, m_barColor);
  Input::SetScreenSize(m_area.w, m_area.h);
}

// SDL reports positions in window points, while the area is in pixels. At two pixels a point and a
// left bar of 100 pixels, x = 200 becomes 200 * 2 - 100 = 300. Over a bar the result lies outside
// the area; Gesture decides whether that matters.
SDL_FPoint DesktopWindow::PointsToGame(float x, float y) const {
  int pw = 0, ph = 0, ww = 0, wh = 0;
  SDL_GetWindowSizeInPixels(m_window, &pw, &ph);
  SDL_GetWindowSize(m_window, &ww, &wh);
  float sx = ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;
  float sy = wh > 0 ? static_cast<float>(ph) / static_cast<float>(wh) : 1.0f;
  return {x * sx - static_cast<float>(m_area.x), y * sy - static_cast<float>(m_area.y)};
}

// Only a press is tested against the area, so a drag that began inside may move and end over a
// bar. Mouse moves pass without a press too.
std::optional<DesktopWindow::Pointer> DesktopWindow::Gesture(Source source, ReplayEvent::Kind kind, SDL_FPoint at) {
  if (m_gesture != Source::None && m_gesture != source) return std::nullopt;  // the other device owns it
  if (kind == ReplayEvent::Kind::Down) {
    // A press on a bar is outside the game.
    if (at.x < 0 || at.y < 0 || at.x >= static_cast<float>(m_area.w) || at.y >= static_cast<float>(m_area.h))
      return std::nullopt;
    m_gesture = source;
  } else if (kind == ReplayEvent::Kind::Up) {
    // The press was refused or already ended, so its release is dropped as well.
    if (m_gesture == Source::None) return std::nullopt;
    m_gesture = Source::None;
  } else if (m_gesture == Source::None && source == Source::Touch) {
    return std::nullopt;  // a finger is only a pointer while it is down
  }
  return Pointer{kind, at.x, at.y};
}

std::optional<DesktopWindow::Pointer> DesktopWindow::HandleMouse(const SDL_Event& e) {
  // SDL also reports fingers as mouse events: the finger events themselves are taken instead.
  if (e.type == SDL_MOUSEMOTION) {
    if (e.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
    return Gesture(Source::Mouse, ReplayEvent::Kind::Move,
                   PointsToGame(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
  }
  if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return std::nullopt;
  auto kind = e.type == SDL_MOUSEBUTTONDOWN ? ReplayEvent::Kind::Down : ReplayEvent::Kind::Up;
  return Gesture(Source::Mouse, kind, PointsToGame(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
}

std::optional<DesktopWindow::Pointer> DesktopWindow::HandleFinger(const SDL_Event& e) {
  if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;  // made from the mouse
  if (m_gesture == Source::Touch && e.tfinger.fingerId != m_finger) return std::nullopt;  // one finger only
  auto kind = e.type == SDL_FINGERDOWN ? ReplayEvent::Kind::Down
              : e.type == SDL_FINGERUP ? ReplayEvent::Kind::Up
                                       : ReplayEvent::Kind::Move;
  int ww = 0, wh = 0;
  SDL_GetWindowSize(m_window, &ww, &wh);  // finger positions are fractions of the window
  auto pointer = Gesture(Source::Touch, kind,
                         PointsToGame(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh)));
  // Stored only for an accepted press, so a finger that lands on a bar does not become the one
  // followed.
  if (pointer && kind == ReplayEvent::Kind::Down) m_finger = e.tfinger.fingerId;
  return pointer;
}

void DesktopWindow::FitFrameOnce() {
  // The frame's size is known only once the window manager has placed the window (the first
  // move or exposure); with no window manager there is none.
  WindowBorders b;
  // Returning before the flag is set lets Poll try again on a later frame.
  if (SDL_GetWindowBordersSize(m_window, &b.top, &b.left, &b.bottom, &b.right) != 0) return;
  if (b.top + b.left + b.bottom + b.right == 0) return;
  // From here on there is no second try, even when the window is maximised or already fits.
  m_frameFitted = true;
  if (SDL_GetWindowFlags(m_window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)) return;
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(std::max(SDL_GetWindowDisplayIndex(m_window), 0), &usable) != 0) return;
  SDL_Point size{};
  SDL_GetWindowSize(m_window, &size.x, &size.y);
  const SDL_Rect fit = FitFramedWindow(size, b, usable);
  if (fit.w == size.x && fit.h == size.y) return;
  SDL_SetWindowSize(m_window, fit.w, fit.h);
  SDL_SetWindowPosition(m_window, fit.x, fit.y);
}

void DesktopWindow::Poll() {
  // One try a frame, so about five seconds at 60 frames a second; a window that never gets a frame
  // then stops asking.
  constexpr int kFitTries = 300;
  if (!m_frameFitted && m_fitTries < kFitTries) {
    ++m_fitTries;
    FitFrameOnce();
  }
}

// Yields a pointer event only when losing the window cuts a gesture short.
std::optional<DesktopWindow::Pointer> DesktopWindow::HandleWindow(const SDL_Event& e) {
  switch (e.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: Layout(); break;
    case SDL_WINDOWEVENT_EXPOSED: m_device.Invalidate(); break;  // the next frame draws it all again
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
      Input::ReleaseControls();  // their key-up goes to another window
      // Losing focus and being minimised can both be reported for one departure; the flag sends a
      // single Suspend.
      if (!m_suspended) {
        m_suspended = true;
        SendAppAction(AppAction::Suspend);
      }
      if (m_gesture != Source::None) {
        // A release we will never hear about: end the gesture where it is.
        m_gesture = Source::None;
        // The mouse position counts y from the bottom and pointer events from the top, hence the
        // subtraction: 200 in a 960-pixel screen becomes 760.
        Vector3 p = Input::mousePosition();
        return Pointer{ReplayEvent::Kind::Up, p.x, static_cast<float>(Input::screenHeight()) - p.y};
      }
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
      // A window that is still minimised stays suspended until a later event finds it showing.
      if (m_suspended && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_MINIMIZED) == 0) {
        m_suspended = false;
        SendAppAction(AppAction::Resume);
      }
      break;
    default: break;
  }
  return std::nullopt;
}

void DesktopWindow::ToggleFullscreen() {
  // SDL's desktop fullscreen value contains the plain fullscreen bit, so this test is true in
  // either mode.
  bool full = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (SDL_SetWindowFullscreen(m_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    Log::Error(fmt::format("app: cannot switch fullscreen: {}", SDL_GetError()));
}

// The caller must apply a returned pointer event itself; nothing here passes it to the input. The
// first F11 key-down is used up here, while its repeats go on to the keys and pads.
std::optional<DesktopWindow::Pointer> DesktopWindow::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: return HandleMouse(e);
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: return HandleFinger(e);
    case SDL_WINDOWEVENT: return HandleWindow(e);
    case SDL_KEYDOWN:
      if (e.key.keysym.scancode == SDL_SCANCODE_F11 && !e.key.repeat) {
        ToggleFullscreen();
        return std::nullopt;
      }
      break;
    default: break;
  }
  m_keysAndPads.Handle(e);
  return std::nullopt;
}

}  // namespace eng
