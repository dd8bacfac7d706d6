/*
 * Turns the pointer's position and button state into calls on selectables and scroll views. Each
 * step raycasts through the canvases, takes the topmost object hit, and passes it through press,
 * move, release and hover in that order. Press stores its targets in handles that the later steps
 * read back, so a target that has gone or been disabled since is skipped. Move can take the press
 * away from the selectable and give it to the scroll view, which is what keeps a drag from ending
 * in a click. The static queries and ClickPath use the same raycast on the current scene.
 */
#include "engine/ui/event_system.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"

namespace eng::ui {
namespace {

std::vector<GameObject*> Raycast(const Scene& scene, Vector2 point) {
  std::vector<GameObject*> hits;
  const CanvasSystem* canvases = scene.FindService<CanvasSystem>();
  if (!canvases) return hits;
  std::vector<Canvas*> order = canvases->Canvases();
  // Walked backwards because the result is topmost first, while the list has the topmost canvas
  // last.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    std::vector<GameObject*> inCanvas;  // in drawing order
    detail::WalkCanvas((*it)->gameObject(), [&](GameObject& go, const detail::WalkState& state) {
      // Leaves this object only; the walk still goes on to its children, which inherit the same
      // limits.
      if (!state.blocksRaycasts || (state.clipped && !state.clip.Contains(point))) return;
      for (Graphic* g : go.GetComponents<Graphic>()) {
        if (g->enabled() && g->raycastTarget && g->rectTransform().ContainsScreenPoint(point)) {
          inCanvas.push_back(&go);
          // Stops at the first graphic that is hit, so an object with several of them is listed
          // once.
          return;
        }
      }
    });
    hits.insert(hits.end(), inCanvas.rbegin(), inCanvas.rend());
  }
  return hits;
}

// The nearest enabled T at or above the object.
template <class T>
T* Handler(GameObject* hit) {
  // Climbs from the hit object, so a label inside a button finds the button. A null hit gives
  // null, and a disabled component is passed over in favour of one further up.
  for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
    for (T* c : t->gameObject().GetComponents<T>())
      if (c->enabled()) return c;
  return nullptr;
}

template <class T>
T* Live(const Handle<T>& h) {
  // Checked at each use rather than once per press, since the target may be disabled or deleted
  // between steps.
  T* t = h.Get();
  return t && t->isActiveAndEnabled() ? t : nullptr;
}

}  // namespace

std::vector<GameObject*> UiEventSystem::RaycastAll(Vector2 screenPoint) {
  Scene* scene = Scene::Current();
  return scene ? Raycast(*scene, screenPoint) : std::vector<GameObject*>{};
}

bool UiEventSystem::IsPointerOverUI() { return !RaycastAll(Input::mousePosition().xy()).empty(); }

bool UiEventSystem::ClickPath(std::string_view path) {
  std::string where = "ui: click on \"" + std::string(path) + "\"";
  Scene* scene = Scene::Current();
  GameObject* go = scene ? scene->Find(path) : nullptr;
  Selectable* target = go ? go->GetComponent<Selectable>() : nullptr;
  if (!target) {
    Log::Error(where + (go ? ": it has no button or toggle" : ": no such object"));
    return false;
  }
  if (!target->IsInteractable()) {
    Log::Error(where + ": it is inactive or not interactable");
    return false;
  }
  // Must come before the centre is computed, as both the centre and the raycast depend on the
  // current layout.
  Canvas::ForceUpdateCanvases();
  RectTransform* rt = go->GetComponent<RectTransform>();
  Vector2 centre = rt ? go->transform().TransformPoint(rt->rect().center()).xy() : go->transform().position().xy();
  std::vector<GameObject*> hits = Raycast(*scene, centre);
  // Compares the selectable that would take the press, not the object hit: a picture or label
  // lying on the button as its child does not count as covering it.
  if (Handler<Selectable>(hits.empty() ? nullptr : hits[0]) != target) {
    Log::Error(where + (hits.empty() ? ": nothing there takes the pointer"
                                     : ": it is covered by \"" + hits[0]->transform().Path() + "\""));
    return false;
  }
  target->OnPointerClick();
  return true;
}

void UiEventSystem::Step() {
  const Vector2 position = Input::mousePosition().xy();
  // A pointer that has not pressed, released or moved since the last look changes nothing here:
  // most frames of a headless run, and of an idle window.
  const bool pressed = Input::GetMouseButtonDown(0) || Input::GetMouseButton(0) || Input::GetMouseButtonUp(0);
  // m_looked forces the first step to look, whatever the pointer's starting position.
  if (!pressed && m_looked && position == m_lookedAt) return;
  m_looked = true;
  m_lookedAt = position;
  CanvasSystem* canvases = m_scene.FindService<CanvasSystem>();
  // The pointer meets what the screen shows: when the last frame's drawing took the canvases'
  // state, that is it, whatever changed since (the player sees that from the next frame on).
  if (canvases && !canvases->RefreshedForFrame(m_scene.FrameCount() - 1)) canvases->Refresh();
  std::vector<GameObject*> hits = Raycast(m_scene, position);
  GameObject* top = hits.empty() ? nullptr : hits[0];
  // The order lets a press and release that arrive in one step still click: Press stores the
  // target and Release finds it. Move runs between them, so a last movement past the threshold
  // becomes a drag before Release could click.
  if (Input::GetMouseButtonDown(0)) Press(top, position);
  if (Input::GetMouseButton(0) || Input::GetMouseButtonUp(0)) Move(position);
  if (Input::GetMouseButtonUp(0)) Release(top);
  Hover(top);
}

void UiEventSystem::Press(GameObject* hit, Vector2 position) {
  m_pressed = Handler<Selectable>(hit);
  m_dragged = Handler<ScrollRect>(hit);
  // Both positions start at the press: one measures the drag threshold, the other filters out
  // steps without movement.
  m_pressPosition = m_lastPosition = position;
  m_dragging = false;
  if (Selectable* s = Live(m_pressed)) s->OnPointerDown();
  if (ScrollRect* r = Live(m_dragged)) r->OnInitializePotentialDrag();
}

void UiEventSystem::Move(Vector2 position) {
  ScrollRect* scroll = Live(m_dragged);
  if (!scroll) return;
  if (!m_dragging) {
    // Reaching the threshold is enough: with 10 pixels, a distance of 9 is still a press and 10
    // starts the drag. It is measured from the press point, so slow movement adds up over several
    // steps.
    if (Vector2::Distance(position, m_pressPosition) < scroll->DragThresholdPixels()) return;
    m_dragging = true;
    // Ends the pressed state that OnPointerDown began, since Release will no longer see this
    // selectable.
    if (Selectable* s = Live(m_pressed)) s->OnPointerUp();
    m_pressed = nullptr;  // the drag took the press: no click
    // From the press point, so the content follows the whole way the finger went.
    scroll->OnBeginDrag(m_pressPosition);
    // Makes the current position count as movement, so the first OnDrag follows in this same step.
    m_lastPosition = m_pressPosition;
  }
  if (position == m_lastPosition) return;
  m_lastPosition = position;
  // Looked up again in case one of the calls above disabled or removed the scroll view.
  if ((scroll = Live(m_dragged))) scroll->OnDrag(position);
}

void UiEventSystem::Release(GameObject* hit) {
  if (Selectable* s = Live(m_pressed)) {
    s->OnPointerUp();
    // Released elsewhere, the selectable gets its OnPointerUp but no click.
    if (Handler<Selectable>(hit) == s) s->OnPointerClick();
  }
  // A press that never passed the threshold had no OnBeginDrag, so it gets no OnEndDrag.
  if (ScrollRect* r = Live(m_dragged); r && m_dragging) r->OnEndDrag();
  m_pressed = nullptr;
  m_dragged = nullptr;
  m_dragging = false;
}

void UiEventSystem::Hover(GameObject* hit) {
  Selectable* now = Handler<Selectable>(hit);
  // Read without the Live check, so a selectable disabled while hovered is still told that the
  // pointer left.
  Selectable* before = m_hovered.Get();
  if (now == before) return;
  if (before) before->SetPointerInside(false);
  if (now) now->SetPointerInside(true);
  m_hovered = now;
}

}  // namespace eng::ui
