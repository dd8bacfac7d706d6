#pragma once
// Physics queries on the current scene. Casts and point queries see every enabled collider on an
// active object that is not being destroyed, triggers included, and always see the transforms
// and authored values as they are at the moment of the call.
#include <cstdint>
#include <vector>

#include "engine/core/layers.h"
#include "engine/core/math.h"

namespace eng {

class Collider2D;

// One hit of a line cast. `collider` is valid during the calling frame only: keep a Handle to
// remember it longer.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vector2 point;
  // Out of the surface that was hit; against the cast when it starts inside the collider, zero
  // for a point query.
  Vector2 normal;
  float distance = 0;  // from the start of the cast, world units
  float fraction = 0;  // of the way from `from` to `to`
  explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
 public:
  // Every collider the segment touches, nearest first; one hit per collider, where the segment
  // enters it. A collider that contains `from` is reported at distance 0 with point `from`,
  // before the others. A cast shorter than 1e-6 is a point query at `from`.
  static std::vector<RaycastHit2D> LinecastAll(Vector2 from, Vector2 to,
                                               uint32_t layerMask = LayerMask::kEverything);
  // The nearest hit of LinecastAll, or a hit with no collider.
  static RaycastHit2D Linecast(Vector2 from, Vector2 to,
                               uint32_t layerMask = LayerMask::kEverything);
  // The colliders that contain `point` (outline included), in a stable order; the first or null.
  static std::vector<Collider2D*> OverlapPointAll(Vector2 point,
                                                  uint32_t layerMask = LayerMask::kEverything);
  static Collider2D* OverlapPoint(Vector2 point, uint32_t layerMask = LayerMask::kEverything);
};

}  // namespace eng
