// The desktop window on SDL's dummy video driver: the letterbox, the first window size, and SDL
// events (pushed through SDL's queue) turned into game pointer events and app actions.
#include "engine/app/desktop_window.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/app/app_actions.h"
#include "engine/input/input.h"
#include "engine/render/render_device.h"

namespace {

using eng::AppAction;
using eng::DesktopWindow;
using eng::ReplayEvent;

bool Same(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

TEST(Letterbox, KeepsThePortraitShapeWithBarsAtTheSidesOrAboveAndBelow) {
  const struct {
    int w, h;
    SDL_Rect area;
  } cases[] = {
      {540, 960, {0, 0, 540, 960}},        // 9:16 itself
      {1080, 2340, {0, 0, 1080, 2340}},    // 9:19.5 lies between the limits
      {1200, 800, {375, 0, 450, 800}},     // landscape: bars at the sides
      {1366, 768, {467, 0, 432, 768}},
      {601, 960, {30, 0, 540, 960}},       // a little too wide
      {900, 2400, {0, 150, 900, 2100}},    // taller than 9:21: bars above and below
      {0, 0, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SDL_Rect got = eng::LetterboxArea(c.w, c.h);
    EXPECT_TRUE(Same(got, c.area)) << c.w << "x" << c.h << " gave " << got.x << "," << got.y << " " << got.w << "x"
                                   << got.h;
  }
}

TEST(Letterbox, TheFirstWindowFitsTheUsableScreen) {
  const struct {
    int w, h;
    SDL_Rect usable;
    SDL_Point size;
  } cases[] = {
      {540, 960, {0, 0, 1920, 1040}, {540, 960}},
      {540, 960, {0, 27, 1366, 741}, {416, 741}},  // a 1366×768 laptop with a panel
      {1200, 800, {0, 0, 1366, 768}, {1152, 768}},
      {540, 960, {0, 0, 0, 0}, {540, 960}},         // unknown: as asked
  };
  for (const auto& c : cases) {
    SDL_Point got = eng::FitWindowSize(c.w, c.h, c.usable);
    EXPECT_EQ(got.x, c.size.x);
    EXPECT_EQ(got.y, c.size.y);
  }
}

// The window manager's title bar and borders count too, or a window as tall as the screen loses
// its bottom below the screen's edge.
TEST(Letterbox, TheFramedWindowFitsTheUsableScreenTitleBarIncluded) {
  const struct {
    SDL_Point size;
    eng::WindowBorders borders;
    SDL_Rect usable, placed;
  } cases[] = {
      {{432, 768}, {24, 1, 1, 1}, {0, 0, 1366, 768}, {474, 24, 417, 743}},   // a 1366×768 laptop
      {{432, 768}, {30, 0, 0, 0}, {0, 27, 1366, 741}, {483, 57, 399, 711}},  // ... with a panel
      {{540, 960}, {30, 2, 2, 2}, {0, 0, 1920, 1080}, {690, 74, 540, 960}},  // fits: only centred
  };
  for (const auto& c : cases) {
    SDL_Rect got = eng::FitFramedWindow(c.size, c.borders, c.usable);
    EXPECT_TRUE(Same(got, c.placed)) << got.x << "," << got.y << " " << got.w << "x" << got.h;
  }
}

class DesktopEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    window = SDL_CreateWindow("test", 0, 0, 1200, 800, SDL_WINDOW_RESIZABLE);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    device = eng::RenderDevice::CreateForWindow(window);
    ASSERT_NE(device, nullptr);
    desktop = std::make_unique<DesktopWindow>(window, *device, eng::Rgba8{0x68, 0x7B, 0x8C, 0xFF});
    eng::SetAppActionHandler([this](AppAction a) { actions.push_back(a); });
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override {
    eng::SetAppActionHandler({});
    desktop.reset();
    device.reset();
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }

  // Pushes `e` through SDL's queue and hands what comes out to the desktop window.
  std::vector<DesktopWindow::Pointer> Feed(SDL_Event e) {
    SDL_PushEvent(&e);
    std::vector<DesktopWindow::Pointer> out;
    SDL_Event got;
    while (SDL_PollEvent(&got))
      if (auto p = desktop->Handle(got)) out.push_back(*p);
    return out;
  }
  static SDL_Event Key(SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
  }
  static SDL_Event Window(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = id;
    return e;
  }
  static SDL_Event Button(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  static SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID id = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 5;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }

  SDL_Window* window = nullptr;
  std::unique_ptr<eng::RenderDevice> device;
  std::unique_ptr<DesktopWindow> desktop;
  std::vector<AppAction> actions;
};

TEST_F(DesktopEvents, TheGameSeesOnlyItsLetterboxedArea) {
  EXPECT_EQ(device->width(), 450);
  EXPECT_EQ(device->height(), 800);
  EXPECT_EQ(eng::Input::screenWidth(), 450);
  EXPECT_EQ(eng::Input::screenHeight(), 800);
  SDL_SetWindowSize(window, 540, 1400);
  Feed(Window(SDL_WINDOWEVENT_SIZE_CHANGED));
  EXPECT_EQ(device->width(), 540);
  EXPECT_EQ(device->height(), 1260);
}

// The screenshot is the game's area, not the window's top-left corner with a bar in it.
TEST_F(DesktopEvents, TheScreenshotOfALetterboxedWindowIsTheGamesArea) {
  const eng::Rgba8 red{0xFF, 0, 0, 0xFF}, blue{0, 0, 0xFF, 0xFF};
  device->BeginFrame();
  device->FillRect({0, 0, 450, 800}, red);
  device->FillRect({440, 790, 10, 10}, blue);  // the game's bottom-right corner
  device->EndFrame();
  const eng::Image shot = device->ReadPixels();
  ASSERT_EQ(shot.width, 450);
  ASSERT_EQ(shot.height, 800);
  EXPECT_EQ(shot.At(0, 0), red);
  EXPECT_EQ(shot.At(449, 799), blue);
}

TEST_F(DesktopEvents, KeysBecomeAppActions) {
  const struct {
    SDL_Scancode code;
    bool repeat;
    std::vector<AppAction> expected;
  } cases[] = {
      {SDL_SCANCODE_ESCAPE, false, {AppAction::Back}},
      {SDL_SCANCODE_AC_BACK, false, {AppAction::Back}},
      {SDL_SCANCODE_P, false, {AppAction::Pause}},
      {SDL_SCANCODE_M, false, {AppAction::Mute}},
      {SDL_SCANCODE_F3, false, {AppAction::AuthorOverlay}},
      {SDL_SCANCODE_ESCAPE, true, {}},  // a held key acts once
      {SDL_SCANCODE_SPACE, false, {}},
  };
  for (const auto& c : cases) {
    actions.clear();
    Feed(Key(c.code, c.repeat));
    EXPECT_EQ(actions, c.expected) << SDL_GetScancodeName(c.code);
  }
}

TEST_F(DesktopEvents, LosingTheFocusOrMinimisingSuspendsOnceUntilTheFocusReturns) {
  Feed(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  Feed(Window(SDL_WINDOWEVENT_MINIMIZED));
  EXPECT_EQ(actions, std::vector<AppAction>{AppAction::Suspend});
  Feed(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
  Feed(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_EQ(actions, (std::vector<AppAction>{AppAction::Suspend, AppAction::Resume}));
}

TEST_F(DesktopEvents, AGestureIsDrivenByTheMouseOrByTouchNeverBoth) {
  // The mouse in window points, the game in its own pixels: 375 px of bar on the left.
  auto down = Feed(Button(SDL_MOUSEBUTTONDOWN, 500, 300));
  ASSERT_EQ(down.size(), 1u);
  EXPECT_EQ(down[0].kind, ReplayEvent::Kind::Down);
  EXPECT_FLOAT_EQ(down[0].x, 125);
  EXPECT_FLOAT_EQ(down[0].y, 300);
  EXPECT_TRUE(Feed(Finger(SDL_FINGERDOWN, 0.5f, 0.5f)).empty()) << "a finger during a mouse gesture";
  EXPECT_TRUE(Feed(Finger(SDL_FINGERUP, 0.5f, 0.5f)).empty());
  EXPECT_EQ(Feed(Button(SDL_MOUSEBUTTONUP, 510, 310)).size(), 1u);

  // A finger drives the pointer; SDL's mouse copies of it are dropped.
  auto touch = Feed(Finger(SDL_FINGERDOWN, 0.5f, 0.25f));
  ASSERT_EQ(touch.size(), 1u);
  EXPECT_FLOAT_EQ(touch[0].x, 600 - 375);
  EXPECT_FLOAT_EQ(touch[0].y, 200);
  EXPECT_TRUE(Feed(Button(SDL_MOUSEBUTTONDOWN, 600, 200, SDL_TOUCH_MOUSEID)).empty());
  EXPECT_TRUE(Feed(Button(SDL_MOUSEBUTTONDOWN, 600, 200)).empty()) << "the mouse during a touch gesture";
  EXPECT_TRUE(Feed(Finger(SDL_FINGERMOTION, 0.6f, 0.3f, 2)).empty()) << "a second finger";
  auto up = Feed(Finger(SDL_FINGERUP, 0.5f, 0.25f));
  ASSERT_EQ(up.size(), 1u);
  EXPECT_EQ(up[0].kind, ReplayEvent::Kind::Up);

  EXPECT_TRUE(Feed(Button(SDL_MOUSEBUTTONDOWN, 100, 300)).empty()) << "a press on the bar";
  EXPECT_TRUE(Feed(Button(SDL_MOUSEBUTTONUP, 100, 300)).empty());
}

TEST_F(DesktopEvents, LosingTheFocusMidGestureEndsIt) {
  ASSERT_EQ(Feed(Button(SDL_MOUSEBUTTONDOWN, 500, 300)).size(), 1u);
  auto up = Feed(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  ASSERT_EQ(up.size(), 1u);
  EXPECT_EQ(up[0].kind, ReplayEvent::Kind::Up);
  EXPECT_TRUE(Feed(Button(SDL_MOUSEBUTTONUP, 500, 300)).empty()) << "the late release is not a second one";
}

}  // namespace
