#pragma once
// Keys and a virtual game controller driven through SDL's own event queue, the way the program
// receives them: key events are pushed, the pad is an SDL virtual joystick opened as a game
// controller when SDL reports it plugged in. Deliver() hands every queued event to KeysAndPads;
// call it inside a frame's feed, between the input edges and the frame.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/keys_and_pads.h"
#include "engine/core/math.h"

namespace test {

class SdlControls {
  // Made first and so ended last: the pads close before SDL goes.
  struct Session {
    Session() {
      SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
      EXPECT_EQ(SDL_Init(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
      SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    ~Session() { SDL_Quit(); }
  } m_session;

 public:
  SdlControls() = default;
  ~SdlControls() {
    if (m_joystick) SDL_JoystickClose(m_joystick);
    if (m_pad >= 0) SDL_JoystickDetachVirtual(m_pad);
    Deliver();
  }
  SdlControls(const SdlControls&) = delete;
  SdlControls& operator=(const SdlControls&) = delete;

  void Key(SDL_Scancode code, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = code;
    SDL_PushEvent(&e);
  }

  // A pad with every standard button and axis; it is opened at the next Deliver.
  void PlugPad() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test pad";
    m_pad = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(m_pad, 0) << SDL_GetError();
    m_joystick = SDL_JoystickOpen(m_pad);  // the handle that sets its state
    ASSERT_NE(m_joystick, nullptr) << SDL_GetError();
  }
  void UnplugPad() {
    SDL_JoystickClose(m_joystick);
    m_joystick = nullptr;
    SDL_JoystickDetachVirtual(m_pad);
    m_pad = -1;
  }
  void PadButton(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(m_joystick, button, down ? 1 : 0);
  }
  // The left stick deflected by `v` (each axis in [-1, 1], y up).
  void PadStick(eng::Vector2 v) {
    SDL_JoystickSetVirtualAxis(m_joystick, SDL_CONTROLLER_AXIS_LEFTX, Axis(v.x));
    SDL_JoystickSetVirtualAxis(m_joystick, SDL_CONTROLLER_AXIS_LEFTY, Axis(-v.y));
  }

  void Deliver() {
    SDL_PumpEvents();  // reads the virtual pad's state into events
    SDL_Event e;
    while (SDL_PollEvent(&e)) keys.Handle(e);
  }

  eng::KeysAndPads keys;

 private:
  static Sint16 Axis(float v) { return static_cast<Sint16>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767)); }

  int m_pad = -1;
  SDL_Joystick* m_joystick = nullptr;
};

}  // namespace test
