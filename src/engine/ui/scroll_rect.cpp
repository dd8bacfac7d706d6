/*
 * Keeps a content rectangle placed against a view rectangle through dragging, gliding, springing
 * back or an explicit normalized position. Both are measured as upright boxes in the space of the
 * content's parent, and Offset compares them to find the correction a position needs. OnDrag
 * places the content relative to where the drag began; LateUpdate moves it between drags, measures
 * its speed during them, and ends in NotifyIfMoved. That call stores the position and boxes
 * against which the next LateUpdate judges speed and change.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"

namespace eng::ui {
namespace {

// Axis 0 is x, anything else y. This overload returns a reference, so loops over both axes can
// write through it.
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// How far a content pulled `over` past the edge of a view `viewSize` long is shown to move:
// nearly all of a small pull, ever less of a longer one, never more than the view's length.
float RubberDelta(float over, float viewSize) {
  if (viewSize <= 0) return over;
  // In a view 400 long, a pull of 100 gives 1 - 1 / 1.1375, about 0.121, so some 48 units show; a
  // pull of 1000 shows about 232.
  float shown = (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize;
  return std::copysign(shown, over);
}

// A critically damped spring from `current` to `target` over about `smoothTime` seconds;
// `velocity` carries over between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps omega finite when the smoothing time is zero.
  smoothTime = std::max(1e-4f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  // Approximates exp(-x). For x of zero or more it stays between 0 and 1, so a long frame cannot
  // flip or amplify the motion.
  float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  if ((target - current > 0) == (out > target)) {  // never past the target
    out = target;
    velocity = 0;
  }
  return out;
}

}  // namespace

// The fallback is dereferenced unchecked, so without a viewport this object must have a
// RectTransform; Awake calls Require on it.
RectTransform& ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.Get()) return *v;
  return *GetComponent<RectTransform>();
}

// Pointer positions and rectangle corners both pass through here, which makes them comparable.
// With no content, or a content without a parent, the point comes back unchanged.
Vector2 ScrollRect::ToContentParent(Vector2 screen) const {
  Transform* parent = content ? content->transform().parent() : nullptr;
  return parent ? parent->InverseTransformPoint(screen).xy() : screen;
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
  // Starts inside out so the first corner sets both ends; taking extremes over the corners gives
  // an upright box even for a rotated rectangle.
  Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
  for (Vector2 corner : viewRect().WorldCorners()) {
    Vector2 p = ToContentParent(corner);
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
  }
  return b;
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
  RectTransform* c = content.Get();
  if (!c) return {};
  Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
  for (Vector2 corner : c->WorldCorners()) {
    Vector2 p = ToContentParent(corner);
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
  }
  Vector2 view = ViewBounds().size();
  for (int axis = 0; axis < 2; ++axis) {
    // A content 300 long in a view of 400 has an excess of 100: pivot 0.5 adds 50 at each end,
    // pivot 0 adds all 100 at the max end.
    float excess = At(view, axis) - At(b.size(), axis);
    if (excess <= 0) continue;
    At(b.min, axis) -= excess * At(c->pivot, axis);
    At(b.max, axis) += excess * (1 - At(c->pivot, axis));
  }
  return b;
}

Vector2 ScrollRect::Offset(Vector2 delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  Bounds view = ViewBounds(), c = ContentBounds();
  c.min += delta;
  c.max += delta;
  if (horizontal) {
    if (c.min.x > view.min.x) offset.x = view.min.x - c.min.x;
    else if (c.max.x < view.max.x) offset.x = view.max.x - c.max.x;
  }
  if (vertical) {
    if (c.max.y < view.max.y) offset.y = view.max.y - c.max.y;
    else if (c.min.y > view.min.y) offset.y = view.min.y - c.min.y;
  }
  return offset;
}

void ScrollRect::SetContentPosition(Vector2 position) {
  RectTransform* c = content.Get();
  if (!c) return;
  if (!horizontal) position.x = c->anchoredPosition.x;
  if (!vertical) position.y = c->anchoredPosition.y;
  if (position != c->anchoredPosition) c->SetAnchoredPosition(position);
}

Vector2 ScrollRect::normalizedPosition() const {
  Bounds view = ViewBounds(), c = ContentBounds();
  Vector2 out;
  for (int axis = 0; axis < 2; ++axis) {
    // With the view at 0..400 and the content at -150..450, 200 units are hidden and the result is
    // 150 / 200 = 0.75. Where nothing is hidden, the division is skipped.
    float hidden = At(c.size(), axis) - At(view.size(), axis);
    At(out, axis) = hidden <= 0 ? (At(view.min, axis) > At(c.min, axis) ? 1.0f : 0.0f)
                                : (At(view.min, axis) - At(c.min, axis)) / hidden;
  }
  return out;
}

// Finds where the content's min edge must lie and shifts anchoredPosition by the same distance.
// With view min 0, 200 hidden and value 0.75, the edge goes to -150; from -50 that is a shift of
// -100. The value is not clamped, and `horizontal` and `vertical` are not consulted. Listeners
// hear of the move from the next LateUpdate.
void ScrollRect::SetNormalized(float value, int axis) {
  RectTransform* c = content.Get();
  if (!c) return;
  Bounds view = ViewBounds(), bounds = ContentBounds();
  float hidden = At(bounds.size(), axis) - At(view.size(), axis);
  float contentMin = At(view.min, axis) - value * hidden;
  Vector2 position = c->anchoredPosition;
  float moved = At(position, axis) + contentMin - At(bounds.min, axis);
  if (std::fabs(At(position, axis) - moved) <= 0.01f) return;
  At(position, axis) = moved;
  c->SetAnchoredPosition(position);
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
  SetNormalized(position.x, 0);
  SetNormalized(position.y, 1);
}
void ScrollRect::SetHorizontalNormalizedPosition(float x) { SetNormalized(x, 0); }
void ScrollRect::SetVerticalNormalizedPosition(float y) { SetNormalized(y, 1); }

float ScrollRect::DragThresholdPixels() const {
  const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
  return dragThreshold * (canvas ? canvas->scaleFactor() : 1.0f);
}

// Both starting points are stored so that OnDrag can work from them instead of adding up steps.
// The flag is set before the notices, so listeners already see IsDragging as true.
void ScrollRect::OnBeginDrag(Vector2 screen) {
  if (!content) return;
  m_pointerStart = ToContentParent(screen);
  m_contentStart = content->anchoredPosition;
  m_dragging = true;
  onBeginDrag.Invoke();
  m_beginDrag.Invoke();
}

void ScrollRect::OnDrag(Vector2 screen) {
  RectTransform* c = content.Get();
  if (!m_dragging || !c) return;
  Vector2 position = m_contentStart + (ToContentParent(screen) - m_pointerStart);
  // Offset measures the content where it now stands, so it is given the distance from there, not
  // from the drag's start.
  Vector2 offset = Offset(position - c->anchoredPosition);
  // This puts the content exactly on the edge, which is final for Clamped. Elastic then lets it
  // back out by the damped amount: pulled 100 past a 400 view, it rests about 48 past.
  position += offset;
  if (movementType == MovementType::Elastic) {
    Vector2 view = ViewBounds().size();
    for (int axis = 0; axis < 2; ++axis)
      if (At(offset, axis) != 0) At(position, axis) -= RubberDelta(At(offset, axis), At(view, axis));
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag() {
  if (!m_dragging) return;
  m_dragging = false;
  onEndDrag.Invoke();
  m_endDrag.Invoke();
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.Get();
  if (!c) return;
  float dt = Time::unscaledDeltaTime();
  Vector2 offset = Offset({});
  if (!m_dragging && dt > 0 && (offset != Vector2{} || m_velocity != Vector2{})) {
    Vector2 position = c->anchoredPosition;
    for (int axis = 0; axis < 2; ++axis) {
      float& v = At(m_velocity, axis);
      if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
        float& p = At(position, axis);
        // The target is the position at which the edge gap closes. The glide velocity feeds into
        // the spring, so a fast content runs on past the edge before it returns.
        p = SmoothDamp(p, p + At(offset, axis), v, elasticity, dt);
        if (std::fabs(v) < 1) v = 0;
      } else if (inertia) {
        // The power makes the decay independent of frame rate: at 0.135, a speed of 1000 falls to
        // 135 after one second, however many frames that took.
        v *= std::pow(decelerationRate, dt);
        if (std::fabs(v) < 1) v = 0;
        At(position, axis) += v * dt;
      } else {
        v = 0;
      }
    }
    if (movementType == MovementType::Clamped) position += Offset(position - c->anchoredPosition);
    SetContentPosition(position);
  }
  // m_previousPosition still holds the last frame's value here, so NotifyIfMoved must run
  // afterwards. Blending by dt * 10 smooths out pointer jitter: a frame of 1/60 s takes a sixth of
  // the new speed, one of 0.1 s or more takes all of it.
  if (m_dragging && inertia && dt > 0 && m_hasPrevious) {
    Vector2 now = (c->anchoredPosition - m_previousPosition) / dt;
    m_velocity = Vector2::Lerp(m_velocity, now, std::min(1.0f, dt * 10));
  }
  NotifyIfMoved();
}

// Reads the content unchecked, so the caller must have found it non-null. The first call only
// records, and a change in the view's box counts as movement too.
void ScrollRect::NotifyIfMoved() {
  RectTransform* c = content.Get();
  Bounds view = ViewBounds(), bounds = ContentBounds();
  bool moved = m_hasPrevious && (view != m_previousView || bounds != m_previousContent ||
                                 c->anchoredPosition != m_previousPosition);
  // Stored before the notices go out, so a move made by a listener is noticed in the next
  // LateUpdate.
  m_previousView = view;
  m_previousContent = bounds;
  m_previousPosition = c->anchoredPosition;
  m_hasPrevious = true;
  if (!moved) return;
  onValueChanged.Invoke();
  m_valueChanged.Invoke(normalizedPosition());
}

void ScrollRect::AddValueChangedListener(Object& owner, std::function<void(Vector2)> listener) {
  m_valueChanged.Add(owner, std::move(listener));
}
void ScrollRect::AddBeginDragListener(Object& owner, std::function<void()> listener) {
  m_beginDrag.Add(owner, std::move(listener));
}
void ScrollRect::AddEndDragListener(Object& owner, std::function<void()> listener) {
  m_endDrag.Add(owner, std::move(listener));
}
void ScrollRect::RemoveListeners(Object& owner) {
  m_valueChanged.Remove(owner);
  m_beginDrag.Remove(owner);
  m_endDrag.Remove(owner);
}

void ScrollRect::Awake() { RectTransform::Require(gameObject()); }

// Ends the drag without the end notices; an OnEndDrag arriving later returns at once because the
// flag is already clear.
void ScrollRect::OnDisable() {
  m_dragging = false;
  m_velocity = {};
}

void ScrollRect::Describe(Fields<ScrollRect>& f) {
  f.Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("movementType", &ScrollRect::movementType)
      .Field("elasticity", &ScrollRect::elasticity)
      .Field("inertia", &ScrollRect::inertia)
      .Field("decelerationRate", &ScrollRect::decelerationRate)
      .Field("dragThreshold", &ScrollRect::dragThreshold)
      .Field("onValueChanged", &ScrollRect::onValueChanged)
      .Field("onBeginDrag", &ScrollRect::onBeginDrag)
      .Field("onEndDrag", &ScrollRect::onEndDrag);
}

}  // namespace eng::ui
