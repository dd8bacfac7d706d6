#pragma once
// The primary pointer: the left mouse button or the first finger (multi-touch is off, so one
// pointer only). Positions are engine screen pixels: origin bottom-left, y up.
// The program feeds window events between frames; game code reads the state during a frame.
#include "engine/core/math.h"

namespace eng {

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
  // Starts a new frame's edges. A press and release between two frames are both seen: the
  // release is held back one frame so the press is read as down first.
  static void BeginFrame();
  static void Reset();
};

}  // namespace eng
