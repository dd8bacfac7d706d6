/*
 * Moves a focus between selectables with the direction controls, clicks the focused one on submit
 * and draws a frame around it. Each step first settles which selectable has the focus, then moves
 * or clicks, then puts the frame on the result. Only selectables that a press at their centre
 * would reach can take the focus, so covered ones are left out. When a move has to scroll a view
 * first, the direction is kept in m_retry and tried again at the next step. A mouse press or keys
 * in use elsewhere hide the frame until a control is pressed again.
 */
#include "engine/ui/navigator.h"

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/render/draw_context.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"

namespace eng::ui {
namespace {

constexpr Color kGold{1.0f, 0.718f, 0.012f, 1};       // #FFB703
constexpr Color kRim{0.169f, 0.176f, 0.259f, 1};      // #2B2D42
constexpr float kRimShare = 0.35f;                    // of the frame's width

std::function<bool()>& KeysElsewhere() {
  static std::function<bool()> keysElsewhere;
  return keysElsewhere;
}

Handle<Selectable>& Preferred() {
  static Handle<Selectable> preferred;
  return preferred;
}

Handle<Selectable>& FocusedNow() {
  static Handle<Selectable> focused;
  return focused;
}

// The four bands of a frame `width` wide around [min, max], outside it.
void FillFrame(DrawContext& screen, const Affine2& toScreen, Vector2 min, Vector2 max, float width, Color c) {
  // The bottom and top bands take the corners and the side bands fit between them, so nothing is
  // painted twice and a translucent colour stays even. Around (0, 0) to (100, 40) with width 4,
  // the bottom band runs from (-4, -4) to (104, 0) and the left one from (-4, 0) to (0, 40).
  const Vector2 outMin = min - Vector2{width, width}, outMax = max + Vector2{width, width};
  screen.FillQuad(toScreen, outMin, {outMax.x, min.y}, c);
  screen.FillQuad(toScreen, {outMin.x, max.y}, outMax, c);
  screen.FillQuad(toScreen, {outMin.x, min.y}, {min.x, max.y}, c);
  screen.FillQuad(toScreen, {max.x, min.y}, {outMax.x, max.y}, c);
}

Vector2 Centre(const Selectable& s) {
  const RectTransform* rt = s.GetComponent<RectTransform>();
  return rt ? rt->ScreenRect().center() : s.transform().position().xy();
}

// A press at its centre would reach it: the nearest enabled selectable at or above the topmost
// graphic there is this one.
bool Reachable(const Selectable& s) {
  // Tested before the raycast, which walks every canvas and costs far more.
  if (!s.IsInteractable()) return false;
  const std::vector<GameObject*> hits = UiEventSystem::RaycastAll(Centre(s));
  if (hits.empty()) return false;
  // The first enabled selectable on the way up decides, so one nested inside another takes the
  // press from the outer one.
  for (const Transform* t = &hits.front()->transform(); t; t = t->parent())
    for (const Selectable* c : t->gameObject().GetComponents<Selectable>())
      if (c->enabled()) return c == &s;
  return false;
}

std::vector<Selectable*> Reachables(const Scene& scene) {
  std::vector<Selectable*> out;
  for (Selectable* s : scene.FindObjectsOfType<Selectable>())
    if (Reachable(*s)) out.push_back(s);
  return out;
}

// The view can still scroll to show more that way (0 is the left or bottom end, 1 the other).
bool CanScroll(const ScrollRect& scroll, Vector2 direction) {
  // Slack for rounding: a position of 0.9995 already counts as the end, so the focus may leave the
  // view.
  constexpr float kEnd = 0.001f;
  const Vector2 at = scroll.normalizedPosition();
  if (direction.x != 0) return scroll.horizontal && (direction.x > 0 ? at.x < 1 - kEnd : at.x > kEnd);
  return scroll.vertical && (direction.y > 0 ? at.y < 1 - kEnd : at.y > kEnd);
}

// Gives one direction per step, with left tested first and down last, so there are no diagonals;
// zero means none was pressed.
Vector2 PressedDirection() {
  if (Input::GetControlDown(Control::Left)) return {-1, 0};
  if (Input::GetControlDown(Control::Right)) return {1, 0};
  if (Input::GetControlDown(Control::Up)) return {0, 1};
  if (Input::GetControlDown(Control::Down)) return {0, -1};
  return {};
}

}  // namespace

void FocusFrame::Awake() {
  // Comes first because it gives the object the RectTransform that drawing needs.
  Graphic::Awake();
  // The frame lies over the selectable it marks and must not take hits itself.
  raycastTarget = false;
}

void FocusFrame::DrawGraphic(DrawContext& screen, float groupAlpha) {
  const Rect r = rectTransform().laidOutRect();
  const Affine2 toScreen = LocalToScreen();
  Color rim = kRim, gold = kGold;
  // Only the alpha of the graphic's own colour counts, so the frame fades with its canvas groups
  // but keeps its two fixed colours.
  rim.a = gold.a = DrawColor(groupAlpha).a;
  if (rim.a <= 0) return;
  const float inner = width * (1 - kRimShare);
  // The rim is painted at full width and the gold over its inner part: a width of 10 gives gold
  // out to 6.5 and leaves 3.5 of rim outside.
  FillFrame(screen, toScreen, r.min, r.max(), width, rim);
  FillFrame(screen, toScreen, r.min, r.max(), inner, gold);
}

void FocusFrame::AddLook(StateWords& out) const {
  Graphic::AddLook(out);
  // DrawGraphic reads the width, so it has to be part of the compared state.
  out.Add(width);
}

void FocusFrame::Describe(Fields<FocusFrame>& f) { f.Inherit<Graphic>().Field("width", &FocusFrame::width); }

void UiNavigator::SetKeysElsewhere(std::function<bool()> keysElsewhere) { KeysElsewhere() = std::move(keysElsewhere); }

void UiNavigator::PreferFocus(Selectable& selectable) { Preferred() = &selectable; }

Selectable* UiNavigator::Focused() { return FocusedNow().Get(); }

void UiNavigator::Step() {
  const Vector2 direction = PressedDirection();
  const bool submit = Input::GetControlDown(Control::Submit);
  const bool pressed = direction != Vector2{} || submit;
  if (!m_shown && !pressed) return;  // most frames: nothing to look at
  if (Input::GetMouseButtonDown(0) || (KeysElsewhere() && KeysElsewhere()())) {
    Hide();
    return;
  }
  // Reachability and distances come from screen rectangles and raycasts, so the canvases are
  // brought up to date before either is asked for.
  if (CanvasSystem* canvases = m_scene.FindService<CanvasSystem>()) canvases->Refresh();

  const bool wasShown = m_shown;
  m_shown = true;
  Selectable* focus = Current();
  // The press that brings the frame up only shows where the focus is; moving and clicking start
  // with the next one.
  if (focus && wasShown) {
    // A pending retry goes before this step's own input. It is cleared first because Move may set
    // it again, which scrolls on step by step until something is found or the view reaches its
    // end.
    if (m_retry != Vector2{}) {
      const Vector2 retry = m_retry;
      m_retry = {};
      Move(*focus, retry);
    } else if (direction != Vector2{}) {
      Move(*focus, direction);
    } else if (submit) {
      focus->OnPointerClick();
    }
  }
  // Read again from the handle, since Move may have changed the focus and a click may have removed
  // it.
  ShowFrame(m_focus.Get());
}

// m_focus is kept, so the next control press returns to the same selectable if it is still
// reachable.
void UiNavigator::Hide() {
  m_shown = false;
  m_retry = {};
  ShowFrame(nullptr);
}

Selectable* UiNavigator::Current() {
  Selectable* focus = m_focus.Get();
  if (focus && Reachable(*focus)) return focus;
  // The old focus is lost, so a retry that started from it no longer applies.
  m_retry = {};
  // The preferred selectable comes next, and failing that the reachable one nearest the screen's
  // centre. With none reachable, the focus becomes null and no frame is shown.
  if (Selectable* preferred = Preferred().Get(); preferred && Reachable(*preferred)) {
    m_focus = preferred;
    return preferred;
  }
  const Vector2 centre = Vector2{static_cast<float>(Input::screenWidth()), static_cast<float>(Input::screenHeight())} * 0.5f;
  Selectable* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (Selectable* s : Reachables(m_scene)) {
    const float d = Vector2::Distance(Centre(*s), centre);
    if (d < bestDistance) {
      bestDistance = d;
      best = s;
    }
  }
  m_focus = best;
  return best;
}

void UiNavigator::Move(Selectable& from, Vector2 direction) {
  // Within a scroll view the focus stays inside while the view can scroll that way.
  ScrollRect* scroll = from.gameObject().GetComponentInParent<ScrollRect>();
  // While the view can scroll that way, only selectables inside it are candidates; once it is at
  // its end, the search covers the whole scene.
  const bool scrolls = scroll && CanScroll(*scroll, direction);
  if (Selectable* next = Nearest(from, direction, scrolls ? scroll : nullptr)) {
    m_focus = next;
    return;
  }
  if (!scrolls) return;
  RectTransform* content = scroll->content.Get();
  const RectTransform* rt = from.GetComponent<RectTransform>();
  if (!content || !rt) return;
  // Brings the next row in, then looks again at the next step.
  const Vector2 size = rt->rect().size;
  // The content moves against the direction by the size of the focused item: going down, (0, -1),
  // from an item 80 high subtracts -80 and raises the content by 80.
  content->SetAnchoredPosition(content->anchoredPosition - Vector2{direction.x * size.x, direction.y * size.y});
  m_retry = direction;
}

Selectable* UiNavigator::Nearest(const Selectable& from, Vector2 direction, const ScrollRect* inside) const {
  const Vector2 start = Centre(from);
  Selectable* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (Selectable* s : Reachables(m_scene)) {
    const Vector2 v = Centre(*s) - start;
    const float along = Vector2::Dot(v, direction);
    // Requires at least one pixel of progress, so neighbours level with the start are not taken.
    if (s == &from || along < 1) continue;  // that way, not beside
    if (inside && s->gameObject().GetComponentInParent<ScrollRect>() != inside) continue;
    // Straight on beats nearer but off to the side.
    const float score = along + 2 * std::fabs(v.x * direction.y - v.y * direction.x);
    if (score < bestScore) {
      bestScore = score;
      best = s;
    }
  }
  return best;
}

void UiNavigator::ShowFrame(Selectable* on) {
  FocusedNow() = m_shown ? on : nullptr;  // a handle: the button may go before the next step
  GameObject* frame = m_frame.Get();
  if (!on || !m_shown) {
    // Hidden rather than destroyed, so the same frame can be shown again later.
    if (frame) frame->SetActive(false);
    return;
  }
  // The frame is a child of the focused object and goes when that is deleted; the handle then
  // reads null and a new one is made.
  if (!frame) {
    frame = &m_scene.CreateGameObject(kFrameName, &on->transform());
    RectTransform& rt = RectTransform::Require(*frame);
    // Anchors at the parent's corners with no extra size make the frame follow the parent's
    // rectangle, even when it is resized.
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetSizeDelta({0, 0});
    frame->AddComponent<FocusFrame>();
    m_frame = frame;
  }
  if (frame->transform().parent() != &on->transform()) frame->transform().SetParent(&on->transform(), false);
  // Children are drawn in order, so the last place puts the frame above the button's own pictures
  // and text.
  frame->transform().SetAsLastSibling();
  frame->SetActive(true);
}

}  // namespace eng::ui
