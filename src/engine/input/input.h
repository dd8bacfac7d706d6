#pragma once
// The primary pointer: the left mouse button or the first finger (multi-touch is off, so one
// pointer only). Positions are engine screen pixels: origin bottom-left, y up.
// Beside it, the keys and pad controls the game reads by what they do (Control), and the pad's
// left stick. The program feeds window events between frames; game code reads the state during
// a frame.
#include "engine/core/math.h"

namespace eng {

enum class Control {
  Left,    // Left arrow, A, the pad's d-pad left
  Right,   // Right arrow, D, d-pad right
  Up,      // Up arrow, d-pad up
  Down,    // Down arrow, d-pad down
  Fine,    // Shift, held: turn in fine steps
  Submit,  // Space, Enter, the pad's A: fire, or press the focused button
  Next,    // Tab, the pad's right shoulder: the next target
  Count,
};

class Input {
 public:
  // True only in the frame the pointer went down / up.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // True while held (including the frame it went down).
  static bool GetMouseButton(int button);
  static Vector3 mousePosition();
  static int touchCount();
  static bool multiTouchEnabled();
  static void SetMultiTouchEnabled(bool enabled);

  // ---- fed by the program (window events, replays, tests) ----
  // Window pixels: origin top-left, y down, as SDL reports them.
  static void SetScreenSize(int width, int height);
  static int screenWidth();
  static int screenHeight();
  static void PointerDown(float windowX, float windowY);
  static void PointerMove(float windowX, float windowY);
  static void PointerUp(float windowX, float windowY);

  // True only in the frame the control went down.
  static bool GetControlDown(Control control);
  // True while held (including the frame it went down).
  static bool GetControl(Control control);
  // Some control is held or the stick is off its centre.
  static bool AnyControl();
  // The pad's left stick, each axis in [-1, 1], y up; zero without a pad.
  static Vector2 stick();
  // A control pressed and released between two frames is seen held for one frame.
  static void ControlDown(Control control);
  static void ControlUp(Control control);
  // Lets go of every control and centres the stick (focus lost, pad unplugged).
  static void ReleaseControls();
  static void SetStick(Vector2 stick);
  // Starts a new frame's edges. A press and release between two frames are both seen: the
  // release is held back one frame so the press is read as down first.
  static void BeginFrame();
  static void Reset();
};

}  // namespace eng
