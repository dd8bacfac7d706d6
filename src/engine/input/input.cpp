/*
 * Turns pointer and control events into state that stays steady for a frame. The feeding calls set
 * held flags and edges in one shared record, and game code polls it. BeginFrame must run before a
 * frame's events are fed, as it clears the previous edges and would otherwise wipe new presses
 * before they are read. It also delivers releases held back from the frame before.
 */
#include "engine/input/input.h"

#include <array>

namespace eng {
namespace {

struct Key {
  bool held = false, down = false, upPending = false;
};

struct Pointer {
  bool held = false, down = false, up = false, upPending = false;
  Vector3 position;
  int width = 540, height = 960;
  bool multiTouch = false;
  std::array<Key, static_cast<size_t>(Control::Count)> controls;
  Vector2 stick;
};

Pointer& State() {
  static Pointer pointer;
  return pointer;
}

Key& KeyOf(Control control) { return State().controls[static_cast<size_t>(control)]; }

// Flips y using the current screen height: at height 960, window y 100 becomes 860. The size must
// therefore be set before events arrive.
Vector3 ToEngine(float windowX, float windowY) {
  return {windowX, static_cast<float>(State().height) - windowY, 0};
}

}  // namespace

// Button 0 is the only one tracked; others read as false.
bool Input::GetMouseButtonDown(int button) { return button == 0 && State().down; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && State().up; }
bool Input::GetMouseButton(int button) { return button == 0 && State().held; }
Vector3 Input::mousePosition() { return State().position; }
int Input::touchCount() { return State().held ? 1 : 0; }
bool Input::multiTouchEnabled() { return State().multiTouch; }
void Input::SetMultiTouchEnabled(bool enabled) { State().multiTouch = enabled; }

void Input::SetScreenSize(int width, int height) {
  State().width = width;
  State().height = height;
}
int Input::screenWidth() { return State().width; }
int Input::screenHeight() { return State().height; }

void Input::PointerDown(float windowX, float windowY) {
  Pointer& p = State();
  p.position = ToEngine(windowX, windowY);
  if (p.held) return;  // a second press without a release (lost event) changes nothing
  p.held = p.down = true;
}

void Input::PointerMove(float windowX, float windowY) { State().position = ToEngine(windowX, windowY); }

void Input::PointerUp(float windowX, float windowY) {
  Pointer& p = State();
  p.position = ToEngine(windowX, windowY);
  // A release without a press still moves the pointer but gives no up edge.
  if (!p.held) return;
  if (p.down) {
    p.upPending = true;  // pressed this same frame: report the release next frame
    return;
  }
  p.up = true;
  p.held = false;
}

bool Input::GetControlDown(Control control) { return KeyOf(control).down; }
bool Input::GetControl(Control control) { return KeyOf(control).held; }
Vector2 Input::stick() { return State().stick; }
bool Input::AnyControl() {
  for (const Key& k : State().controls)
    if (k.held) return true;
  return State().stick != Vector2{};
}
void Input::SetStick(Vector2 stick) { State().stick = stick; }

void Input::ControlDown(Control control) {
  Key& k = KeyOf(control);
  if (k.held) return;
  k.held = k.down = true;
}

void Input::ControlUp(Control control) {
  Key& k = KeyOf(control);
  if (!k.held) return;
  if (k.down)
    k.upPending = true;  // pressed this same frame: held through it, released at the next
  else
    k.held = false;
}

void Input::ReleaseControls() {
  // Clears held, down and pending releases together, so no control stays stuck. The pointer is
  // left as it is.
  for (Key& k : State().controls) k = {};
  State().stick = {};
}

void Input::BeginFrame() {
  Pointer& p = State();
  p.down = p.up = false;
  // Held drops in the same frame that up is reported, one frame after the press was seen.
  if (p.upPending) {
    p.upPending = false;
    p.up = true;
    p.held = false;
  }
  for (Key& k : p.controls) {
    k.down = false;
    // Controls have no up edge, so a delayed release simply clears the key.
    if (k.upPending) k = {};
  }
}

// The screen size outlives the reset because it describes the window and ToEngine depends on it.
void Input::Reset() {
  Pointer fresh;
  fresh.width = State().width;
  fresh.height = State().height;
  State() = fresh;
}

}  // namespace eng
