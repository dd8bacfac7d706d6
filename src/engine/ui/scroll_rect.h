#pragma once
// A scroll view: `content` is dragged inside `viewport` (its parent, usually with a RectMask2D
// and an image to catch drags between items), then glides on with inertia and, when pulled past
// an edge, springs back (Elastic) or stops at it (Clamped).
//
// The normalized position is 0 at the left/bottom end and 1 at the right/top end, per axis;
// along an axis where the content fits inside the viewport it reads 0 or 1. Positions and
// velocities are canvas units in the space of the content's parent. The motion runs on
// unscaled time, so scrolling works while the game is paused.
#include <functional>

#include "engine/content/action_list.h"
#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/fields.h"
#include "engine/ui/listeners.h"
#include "engine/ui/rect_transform.h"

namespace eng::ui {

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect final : public Component {
 public:
  Handle<RectTransform> content;
  Handle<RectTransform> viewport;    // null: this object's own rectangle
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;           // seconds, about, the spring takes to bring an overpulled content back
  bool inertia = true;
  float decelerationRate = 0.135f;   // fraction of the velocity left after one second
  float dragThreshold = 20;          // canvas units the pointer moves before a press becomes a drag
  ActionList onValueChanged;         // authored methods take no argument: they read normalizedPosition
  ActionList onBeginDrag;
  ActionList onEndDrag;

  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 position);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float x);
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float y);

  Vector2 velocity() const { return m_velocity; }
  void SetVelocity(Vector2 v) { m_velocity = v; }
  void StopMovement() { m_velocity = {}; }
  bool IsDragging() const { return m_dragging; }

  // Code-side notices, after the authored ones; onValueChanged passes normalizedPosition.
  void AddValueChangedListener(Object& owner, std::function<void(Vector2)> listener);
  void AddBeginDragListener(Object& owner, std::function<void()> listener);
  void AddEndDragListener(Object& owner, std::function<void()> listener);
  void RemoveListeners(Object& owner);

  // The viewport: `viewport`, else this object's own rectangle.
  RectTransform& viewRect() const;

  void Awake() override;
  void OnDisable() override;
  // Moves the content on after a drag, then tells the listeners if it moved.
  void LateUpdate() override;

  static void Describe(Fields<ScrollRect>& f);

 private:
  friend class UiEventSystem;
  struct Bounds {
    Vector2 min, max;
    Vector2 size() const { return max - min; }
    bool operator==(const Bounds&) const = default;
  };

  // Sent by the event system, in screen pixels.
  void OnInitializePotentialDrag() { m_velocity = {}; }
  void OnBeginDrag(Vector2 screen);
  void OnDrag(Vector2 screen);
  void OnEndDrag();
  float DragThresholdPixels() const;

  // Both in the space of the content's parent; the content grows to the view's size where it
  // is smaller, about its pivot.
  Bounds ViewBounds() const;
  Bounds ContentBounds() const;
  // How far the content, moved by `delta`, must move back to lie within the view.
  Vector2 Offset(Vector2 delta) const;
  Vector2 ToContentParent(Vector2 screen) const;
  void SetContentPosition(Vector2 position);
  void SetNormalized(float value, int axis);
  void NotifyIfMoved();

  Vector2 m_velocity;
  bool m_dragging = false;
  Vector2 m_pointerStart;   // content parent space
  Vector2 m_contentStart;   // content anchoredPosition at the start of the drag
  Vector2 m_previousPosition;
  Bounds m_previousView, m_previousContent;
  bool m_hasPrevious = false;
  Listeners<Vector2> m_valueChanged;
  Listeners<> m_beginDrag;
  Listeners<> m_endDrag;
};

}  // namespace eng::ui

template <>
struct eng::EnumMembers<eng::ui::MovementType> {
  static constexpr std::pair<eng::ui::MovementType, std::string_view> kList[] = {
      {eng::ui::MovementType::Unrestricted, "Unrestricted"},
      {eng::ui::MovementType::Elastic, "Elastic"},
      {eng::ui::MovementType::Clamped, "Clamped"}};
};
