/*
 * Turns anchors, pivot, anchored position and size into a local position for the Transform, and
 * measures the rectangle that results. A layout starts from ParentRect, which climbs through the
 * parents' rectangles, and LayoutTree then hands each object's own rectangle down to its children.
 * Place remembers the position it wrote, so the next pass can tell a move made by other code from
 * its own.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace eng::ui {
namespace {

Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace

// With a parent of min 0 and width 200, anchors 0 to 1, pivot 0.5 and a sizeDelta of -20, the
// width is 180, the pivot lands at 100 and the left edge at 10.
Rect RectTransform::RectInParent(const Rect& parentRect) const {
  Vector2 lo = parentRect.min + Scale(anchorMin, parentRect.size);
  Vector2 hi = parentRect.min + Scale(anchorMax, parentRect.size);
  Vector2 size = hi - lo + sizeDelta;
  Vector2 pivotAt = lo + Scale(hi - lo, pivot) + anchoredPosition;
  return {pivotAt - Scale(pivot, size), size};
}

// Recurses through rect() until a root canvas or a parent without a RectTransform; the latter
// gives an empty rectangle, so all anchors fall on the parent's origin.
Rect RectTransform::ParentRect() const {
  Transform* parent = transform().parent();
  RectTransform* p = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
  return p ? p->rect() : Rect{};
}

Rect RectTransform::rect() const {
  if (const Canvas* canvas = GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) return canvas->CanvasRect();
  Vector2 size = RectInParent(ParentRect()).size;
  return {-Scale(pivot, size), size};
}

Rect RectTransform::Place(const Rect& parentRect) {
  if (Canvas* canvas = GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
    canvas->PlaceOnScreen();
    return m_laidOut = canvas->CanvasRect();
  }
  Transform& t = transform();
  Vector3 local = t.localPosition();
  // Placed at x 10 and then tweened to 25, the object gains 15 in anchoredPosition. Before the
  // first placement there is no written position to compare with, so the Transform's own is simply
  // replaced.
  if (m_placed && (local.x != m_placedAt.x || local.y != m_placedAt.y)) anchoredPosition += local.xy() - m_placedAt;
  Rect inParent = RectInParent(parentRect);
  Vector2 at = inParent.min + Scale(pivot, inParent.size);
  t.SetLocalPosition({at.x, at.y, local.z});
  m_placedAt = at;
  m_placed = true;
  return m_laidOut = {-Scale(pivot, inParent.size), inParent.size};
}

void RectTransform::LayoutTree(const Rect& parentRect, bool activeOnly) {
  Rect own = Place(parentRect);
  for (Transform* child : transform().Children()) {
    GameObject& go = child->gameObject();
    if (activeOnly && !go.activeInHierarchy()) continue;
    if (RectTransform* rt = go.GetComponent<RectTransform>()) {
      rt->LayoutTree(own, activeOnly);
    } else {
      // A child without a RectTransform does not end the pass: its children are laid out against
      // the same empty rectangle that ParentRect would give them.
      for (Transform* grandchild : child->Children()) {
        if (activeOnly && !grandchild->gameObject().activeInHierarchy()) continue;
        if (RectTransform* g = grandchild->gameObject().GetComponent<RectTransform>()) g->LayoutTree(Rect{}, activeOnly);
      }
    }
  }
}

void RectTransform::UpdateLayout() { LayoutTree(ParentRect(), false); }

void RectTransform::UpdateActiveLayout() { LayoutTree(ParentRect(), true); }

// Each setter first takes in any move other code made, so the value it sets is the last word.
void RectTransform::SetAnchoredPosition(Vector2 position) {
  Place(ParentRect());
  anchoredPosition = position;
  // The size and pivot are unchanged, so the children's local positions still hold and need no
  // pass.
  Place(ParentRect());
}

void RectTransform::SetSizeDelta(Vector2 size) {
  Place(ParentRect());
  sizeDelta = size;
  UpdateLayout();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  Place(ParentRect());
  anchorMin = min;
  anchorMax = max;
  UpdateLayout();
}

void RectTransform::SetPivot(Vector2 fraction) {
  Place(ParentRect());
  pivot = fraction;
  // Moving the pivot shifts the origin of the local space the children are placed in, so they are
  // laid out again too.
  UpdateLayout();
}

std::array<Vector2, 4> RectTransform::WorldCorners() const {
  Rect r = rect();
  Affine2 m = transform().LocalToWorld();
  return {m.Apply(r.min).xy(), m.Apply(Vector2{r.min.x, r.max().y}).xy(), m.Apply(r.max()).xy(),
          m.Apply(Vector2{r.max().x, r.min.y}).xy()};
}

Rect RectTransform::ScreenRect() const {
  std::array<Vector2, 4> c = WorldCorners();
  // Under rotation any corner can be the extreme one, so all four are compared.
  Vector2 lo = c[0], hi = c[0];
  for (Vector2 p : c) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo, hi - lo};
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
  Affine2 m = transform().LocalToWorld();
  // A rectangle scaled to nothing (a popup before it grows in) covers no point.
  if (std::fabs(m.a * m.d - m.b * m.c) < 1e-9f) return false;
  return rect().Contains(m.Inverse().Apply(screen).xy());
}

RectTransform& RectTransform::Require(GameObject& object) {
  if (RectTransform* rt = object.GetComponent<RectTransform>()) return *rt;
  return object.AddComponent<RectTransform>();
}

void RectTransform::Awake() { Place(ParentRect()); }

// The frame's layout pass skips what is inactive, so an object that comes back is placed (with
// what came back with it) before anything else on it runs, draws or is hit.
void RectTransform::OnEnable() { UpdateActiveLayout(); }

void RectTransform::Describe(Fields<RectTransform>& f) {
  f.Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace eng::ui
