#pragma once
// An orthographic camera looking down the z axis at its own x, y. It does not rotate or scale:
// only its position counts.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace eng {

class RenderTexture;

class Camera final : public Component {
 public:
  float orthographicSize = 5;             // half the view height, in world units
  Color backgroundColor{0, 0, 0, 1};      // the target is cleared to it before drawing
  float depth = 0;                        // cameras draw in increasing depth
  int cullingMask = -1;                   // a bit per layer; -1 draws every layer
  std::shared_ptr<RenderTexture> targetTexture;  // when set, drawn into instead of the screen

  // The first enabled camera tagged "MainCamera" in the current scene, else the first enabled
  // camera (in the order they were enabled); null when there is none.
  static Camera* main();

  // Size of what it draws into: the target texture, else the screen.
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  // Engine screen pixels (origin bottom-left, y up) to world units and back. The screen z is
  // the distance in front of the camera.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // World units to pixels of its target, origin top-left, as the device draws.
  Affine2 WorldToTargetPixels() const;
  bool DrawsLayer(int layer) const;

  // Draws its view into its target now (a capture between frames, or at the end of one).
  void Render();

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(Fields<Camera>& f);

 private:
  float PixelsPerUnit() const;
};

}  // namespace eng
