#pragma once
// The one walk over a canvas's tree that drawing and raycasting share, so both agree on what
// is shown, where it is clipped and what the pointer can reach.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/core/component.h"
#include "engine/ui/rect_transform.h"

namespace eng {
class GameObject;
}

namespace eng::ui::detail {

struct WalkState {
  float alpha = 1;              // product of the enabled canvas groups' alphas
  bool blocksRaycasts = true;   // false under a group that lets raycasts through
  bool clipped = false;
  Rect clip;                    // screen pixels, when clipped
};

// What the UI walks read of a component. Found once per component type: the walks meet every
// component of every object every frame, and a dynamic_cast each time would cost more than the
// rest of them.
enum class Kind : uint8_t { Other, Layout, Look, Group, Mask };
Kind FindKind(const Component& c);
// The last type seen in each of a few slots, in front of FindKind's table: most lookups are one
// compare.
struct KindEntry {
  const ComponentType* type = nullptr;
  Kind kind = Kind::Other;
};
inline KindEntry g_kindSlots[256];
inline size_t KindSlot(const ComponentType* type) { return (reinterpret_cast<uintptr_t>(type) >> 4) & 255; }
inline Kind KindOf(const Component& c) {
  const ComponentType* type = &c.Type();
  const KindEntry& e = g_kindSlots[KindSlot(type)];
  return e.type == type ? e.kind : FindKind(c);
}

// Visits every object of the tree that is active in the hierarchy, in drawing order.
void WalkCanvas(GameObject& root, const std::function<void(GameObject&, const WalkState&)>& visit);

}  // namespace eng::ui::detail
