/*
 * Walks a canvas's tree depth first, parents before children, and hands each active object to a
 * callback with the alpha, raycast and clip state gathered on the way down. That state is passed
 * by value, so what a group or mask adds reaches its own object and its descendants but not its
 * siblings. Component types are sorted into kinds by dynamic_cast once, then found again in a
 * growing table behind the slots that KindOf reads first. Table and slots are shared and unlocked,
 * so walks must stay on one thread.
 */
#include "engine/ui/canvas_walk.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace eng::ui::detail {
namespace {

Rect Intersect(const Rect& a, const Rect& b) {
  Vector2 lo{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)};
  Vector2 hi{std::min(a.max().x, b.max().x), std::min(a.max().y, b.max().y)};
  // Rectangles that do not meet get a zero size, never a negative one: x spans 0 to 10 and 20 to
  // 30 give lo 20, hi 10 and width 0.
  return {lo, {std::max(0.0f, hi.x - lo.x), std::max(0.0f, hi.y - lo.y)}};
}

void Walk(GameObject& go, WalkState state, const std::function<void(GameObject&, const WalkState&)>& visit) {
  if (!go.activeInHierarchy()) return;
  const Component* mask = nullptr;
  RectTransform* rt = nullptr;
  for (const auto& c : go.Components()) {  // no list made: this runs for every object every frame
    if (c->IsDestroyed()) continue;
    switch (KindOf(*c)) {
      case Kind::Group: {
        const auto& group = static_cast<const CanvasGroup&>(*c);
        if (!group.enabled()) break;
        state.alpha *= group.alpha;
        state.blocksRaycasts = state.blocksRaycasts && group.blocksRaycasts;
        break;
      }
      case Kind::Mask:
        if (!mask) mask = c.get();
        break;
      case Kind::Layout:
        if (!rt) rt = static_cast<RectTransform*>(c.get());
        break;
      default: break;
    }
  }
  // Applied after the loop because the mask may come before the RectTransform in the component
  // list. A mask without a rectangle clips nothing.
  if (mask && mask->enabled() && rt) {
    Rect own = rt->ScreenRect();
    state.clip = state.clipped ? Intersect(state.clip, own) : own;
    state.clipped = true;
  }
  visit(go, state);
  // Visits only draw or test points: they never change the hierarchy under the walk.
  for (Transform* child : go.transform().Children()) Walk(child->gameObject(), state, visit);
}

}  // namespace

Kind FindKind(const Component& c) {
  // A small open-addressed table: a hash map's lookup would cost more than the rest of the walk.
  using Entry = KindEntry;
  static std::vector<Entry> table(64);
  static size_t used = 0;
  const ComponentType* type = &c.Type();
  for (;;) {
    // The size stays a power of two (64, then doubled), so the bit mask picks a valid slot and
    // makes the probe wrap round.
    size_t at = (reinterpret_cast<uintptr_t>(type) >> 4) & (table.size() - 1);
    for (; table[at].type; at = (at + 1) & (table.size() - 1))
      if (table[at].type == type) {
        g_kindSlots[KindSlot(type)] = table[at];
        return table[at].kind;
      }
    // At most half the slots fill, so a probe for a new type always meets an empty one and ends.
    // With 64 slots the 32nd type still fits; the 33rd gives 66 > 64 and doubles the table, after
    // which the outer loop probes again.
    if (2 * (used + 1) <= table.size()) {
      Kind kind = dynamic_cast<const RectTransform*>(&c) ? Kind::Layout
                  : dynamic_cast<const Graphic*>(&c)     ? Kind::Look
                  : dynamic_cast<const CanvasGroup*>(&c) ? Kind::Group
                  : dynamic_cast<const RectMask2D*>(&c)  ? Kind::Mask
                                                         : Kind::Other;
      table[at] = {type, kind};
      ++used;
      g_kindSlots[KindSlot(type)] = {type, kind};
      return kind;
    }
    std::vector<Entry> old(table.size() * 2);
    std::swap(old, table);
    used = 0;
    for (const Entry& e : old)
      if (e.type) {
        // An entry's place depends on the table size, so each one is placed anew rather than
        // copied across.
        size_t at2 = (reinterpret_cast<uintptr_t>(e.type) >> 4) & (table.size() - 1);
        while (table[at2].type) at2 = (at2 + 1) & (table.size() - 1);
        table[at2] = e;
        ++used;
      }
  }
}

void WalkCanvas(GameObject& root, const std::function<void(GameObject&, const WalkState&)>& visit) {
  Walk(root, WalkState{}, visit);
}

}  // namespace eng::ui::detail
