#pragma once
// The one walk over a canvas's tree that drawing and raycasting share, so both agree on what
// is shown, where it is clipped and what the pointer can reach.
#include <cstdint>
#include <functional>

#include "engine/ui/rect_transform.h"

namespace eng {
class Component;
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
Kind KindOf(const Component& c);

// Visits every object of the tree that is active in the hierarchy, in drawing order.
void WalkCanvas(GameObject& root, const std::function<void(GameObject&, const WalkState&)>& visit);

}  // namespace eng::ui::detail
