#pragma once
// Where a UI object sits inside its parent's rectangle. UI objects keep their Transform for the
// hierarchy, rotation and scale; this component beside it holds the layout and places the
// Transform from it:
//   localPosition = the anchor reference point in the parent's rectangle + anchoredPosition
// so world positions, TransformPoint and tweens of UI objects work as for any object, and the
// world space of a canvas at the root is engine screen pixels. The two views of the position are
// kept in step both ways: when other code moves the Transform (a tween, SetLocalPosition), the
// next layout pass adds that move to anchoredPosition.
//
// A layout pass runs before the UI takes input and before it draws. The setters below place the
// object at once; fields written directly take effect at the next pass (or ForceUpdateCanvases).
#include <array>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"

namespace eng::ui {

// A rectangle in a local space: its bottom-left corner and its size.
struct Rect {
  Vector2 min;
  Vector2 size;

  Vector2 max() const { return min + size; }
  Vector2 center() const { return min + size * 0.5f; }
  bool Contains(Vector2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
  bool operator==(const Rect&) const = default;
};

class RectTransform final : public Component {
 public:
  // Wakes before the other components of its object, so they find it placed.
  static constexpr int kExecutionOrder = -1000;

  // Anchors and pivot are fractions of the parent's rectangle (0, 0) bottom-left to (1, 1)
  // top-right; positions and sizes are canvas units (pixels of the reference resolution).
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};          // also a fraction of its own rectangle
  Vector2 anchoredPosition;           // the pivot, from the point the anchors give it
  Vector2 sizeDelta{100, 100};        // the size beyond the span of the anchors

  // Its rectangle in its own local space, whose origin is the pivot.
  Rect rect() const;
  // rect() as the last layout pass left it, without walking up the parents again: what a canvas
  // draws with right after its pass.
  const Rect& laidOutRect() const { return m_laidOut; }
  // The corners in the world (engine screen pixels under a root canvas): bottom-left, top-left,
  // top-right, bottom-right.
  std::array<Vector2, 4> WorldCorners() const;
  // The screen-aligned bounds of the world corners.
  Rect ScreenRect() const;
  bool ContainsScreenPoint(Vector2 screen) const;

  void SetAnchoredPosition(Vector2 position);
  void SetSizeDelta(Vector2 size);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 fraction);
  // Places this object's Transform from the fields, then its descendants'.
  void UpdateLayout();
  // The same for the descendants active in the hierarchy only: what is shown. The rest is
  // placed when it becomes active (OnEnable), before it is drawn or hit.
  void UpdateActiveLayout();

  // The object's RectTransform, added with the defaults above when it has none.
  static RectTransform& Require(GameObject& object);

  void Awake() override;
  void OnEnable() override;

  static void Describe(Fields<RectTransform>& f);

 private:
  // Places the Transform inside `parentRect` (the parent's rect()) and returns its own rect().
  Rect Place(const Rect& parentRect);
  void LayoutTree(const Rect& parentRect, bool activeOnly);
  // Its rectangle in the parent's space, and so its size, from the parent's rectangle.
  Rect RectInParent(const Rect& parentRect) const;
  Rect ParentRect() const;

  Vector2 m_placedAt;  // the local position the last pass wrote
  Rect m_laidOut;
  bool m_placed = false;
};

}  // namespace eng::ui
