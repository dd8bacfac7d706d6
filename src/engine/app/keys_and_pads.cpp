/*
 * Turns SDL key and pad events into two kinds of output: held controls, which reach Input as
 * separate down and up calls, and AppActions, sent once on the press. Handle picks the handler by
 * event type, and the handlers look the key or button up in the small tables below. The left stick
 * goes to Input as a vector. Plugged and Unplugged keep the list of open pads, and SDL reports
 * buttons and axes only for pads that have been opened.
 */
#include "engine/app/keys_and_pads.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "engine/app/app_actions.h"
#include "engine/core/log.h"
#include "engine/input/input.h"

namespace eng {
namespace {

// Scancodes name a key's place on the keyboard, not its letter, so A and D stay side by side on
// other layouts.
std::optional<Control> KeyControl(SDL_Scancode key) {
  switch (key) {
    case SDL_SCANCODE_LEFT:
    case SDL_SCANCODE_A: return Control::Left;
    case SDL_SCANCODE_RIGHT:
    case SDL_SCANCODE_D: return Control::Right;
    case SDL_SCANCODE_UP: return Control::Up;
    case SDL_SCANCODE_DOWN: return Control::Down;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT: return Control::Fine;
    case SDL_SCANCODE_SPACE:
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return Control::Submit;
    case SDL_SCANCODE_TAB: return Control::Next;
    default: return std::nullopt;
  }
}

// Asked only for keys that KeyControl does not know: a key listed in both tables would act as a
// control alone.
std::optional<AppAction> KeyAction(SDL_Scancode key) {
  switch (key) {
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK: return AppAction::Back;
    case SDL_SCANCODE_P: return AppAction::Pause;
    case SDL_SCANCODE_M: return AppAction::Mute;
    case SDL_SCANCODE_F3: return AppAction::AuthorOverlay;
    default: return std::nullopt;
  }
}

// B and Start are left out on purpose: HandleButton sends them as actions when this gives nothing.
std::optional<Control> ButtonControl(uint8_t button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Control::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Control::Right;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return Control::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Control::Down;
    case SDL_CONTROLLER_BUTTON_A: return Control::Submit;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return Control::Next;
    default: return std::nullopt;
  }
}

// SDL's axis runs from -32768 to 32767, so the lowest value divides to just under -1 and the clamp
// brings it back. Half way, 16384, gives about 0.5. There is no dead zone here.
float AxisValue(int16_t value) { return std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f); }

}  // namespace

KeysAndPads::~KeysAndPads() {
  for (SDL_GameController* pad : m_pads) SDL_GameControllerClose(pad);
}

// True says that the kind of event belongs here, even when the key or button is bound to nothing.
bool KeysAndPads::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: HandleKey(e.key); return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: HandleButton(e.cbutton); return true;
    case SDL_CONTROLLERAXISMOTION: HandleAxis(e.caxis); return true;
    // `which` changes meaning between these two events: a device index when a pad is added, an
    // instance id when one is removed.
    case SDL_CONTROLLERDEVICEADDED: Plugged(e.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: Unplugged(e.cdevice.which); return true;
    default: return false;
  }
}

// A control needs both ends of the press, while an action fires on the way down and ignores the
// release.
void KeysAndPads::HandleKey(const SDL_KeyboardEvent& key) {
  if (key.repeat) return;  // a held key acts once
  const SDL_Scancode code = key.keysym.scancode;
  if (std::optional<Control> control = KeyControl(code)) {
    if (key.type == SDL_KEYDOWN)
      Input::ControlDown(*control);
    else
      Input::ControlUp(*control);
  } else if (std::optional<AppAction> action = KeyAction(code); action && key.type == SDL_KEYDOWN) {
    SendAppAction(*action);
  }
}

void KeysAndPads::HandleButton(const SDL_ControllerButtonEvent& button) {
  const bool down = button.type == SDL_CONTROLLERBUTTONDOWN;
  if (std::optional<Control> control = ButtonControl(button.button)) {
    if (down)
      Input::ControlDown(*control);
    else
      Input::ControlUp(*control);
  } else if (down && button.button == SDL_CONTROLLER_BUTTON_B) {
    SendAppAction(AppAction::Back);
  } else if (down && button.button == SDL_CONTROLLER_BUTTON_START) {
    SendAppAction(AppAction::Pause);
  }
}

// An event carries one axis, so the other is read back from Input; starting from zero would lose
// it. With the stick at (0.5, 0), a LEFTY of -32767 gives (0.5, 1).
void KeysAndPads::HandleAxis(const SDL_ControllerAxisEvent& axis) {
  Vector2 stick = Input::stick();
  if (axis.axis == SDL_CONTROLLER_AXIS_LEFTX)
    stick.x = AxisValue(axis.value);
  else if (axis.axis == SDL_CONTROLLER_AXIS_LEFTY)
    stick.y = -AxisValue(axis.value);  // SDL's y grows downwards
  else
    return;
  Input::SetStick(stick);
}

// Device indices shift as pads come and go, so the open pads are compared by instance id, which
// stays with a pad while it is connected.
void KeysAndPads::Plugged(int deviceIndex) {
  // Pads present at start are reported too: one already open is not opened twice.
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  for (SDL_GameController* pad : m_pads)
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id) return;
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    Log::Warning(fmt::format("input: cannot open the game controller {}: {}", deviceIndex, SDL_GetError()));
    return;
  }
  m_pads.push_back(pad);
  const char* name = SDL_GameControllerName(pad);
  Log::Info(fmt::format("input: game controller \"{}\" connected", name ? name : "?"));
}

// A pad that could not be opened is not in the list, and its removal is ignored.
void KeysAndPads::Unplugged(SDL_JoystickID id) {
  auto it = std::ranges::find_if(
      m_pads, [id](SDL_GameController* pad) { return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id; });
  if (it == m_pads.end()) return;
  SDL_GameControllerClose(*it);
  m_pads.erase(it);
  Input::ReleaseControls();  // its buttons will never be let go of
  Log::Info("input: game controller disconnected");
}

}  // namespace eng
