#include "engine/ui/canvas_walk.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"

namespace eng::ui::detail {
namespace {

Rect Intersect(const Rect& a, const Rect& b) {
  Vector2 lo{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)};
  Vector2 hi{std::min(a.max().x, b.max().x), std::min(a.max().y, b.max().y)};
  return {lo, {std::max(0.0f, hi.x - lo.x), std::max(0.0f, hi.y - lo.y)}};
}

void Walk(GameObject& go, WalkState state, const std::function<void(GameObject&, const WalkState&)>& visit) {
  if (!go.activeInHierarchy()) return;
  for (const auto& c : go.Components()) {  // no list made: this runs for every object every frame
    auto* group = dynamic_cast<CanvasGroup*>(c.get());
    if (!group || c->IsDestroyed() || !group->enabled()) continue;
    state.alpha *= group->alpha;
    state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
  }
  if (RectMask2D* mask = go.GetComponent<RectMask2D>(); mask && mask->enabled()) {
    if (RectTransform* rt = go.GetComponent<RectTransform>()) {
      Rect own = rt->ScreenRect();
      state.clip = state.clipped ? Intersect(state.clip, own) : own;
      state.clipped = true;
    }
  }
  visit(go, state);
  // Visits only draw or test points: they never change the hierarchy under the walk.
  for (Transform* child : go.transform().Children()) Walk(child->gameObject(), state, visit);
}

}  // namespace

void WalkCanvas(GameObject& root, const std::function<void(GameObject&, const WalkState&)>& visit) {
  Walk(root, WalkState{}, visit);
}

}  // namespace eng::ui::detail
