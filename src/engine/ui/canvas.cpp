/*
 * Scales, lays out and draws a scene's UI canvases, repeating that work only when a snapshot of
 * their trees has changed. Enabling a root canvas adds it to the scene's canvas system, which
 * stays registered as a render overlay while it lists a canvas. Before drawing, a new snapshot is
 * compared with the last one: a difference in placement runs a layout pass, and a difference in
 * either placement or look raises a change counter. Drawing records that counter, then walks each
 * tree and switches the device clip along the way.
 */
#include "engine/ui/canvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/draw_context.h"
#include "engine/render/render_device.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/navigator.h"

namespace eng::ui {

float CanvasScaler::ScaleFactor(Vector2 screenSize) const {
  // A zero or negative size would send infinity or NaN through log2 into every scale and rectangle
  // derived from it.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0) {
    if (!m_reported) {
      Log::Error("ui: \"" + transform().Path() + "\": CanvasScaler needs a positive referenceResolution; using scale 1");
      m_reported = true;
    }
    return 1;
  }
  float t = math::Clamp01(matchWidthOrHeight);
  // Blends exponents, not ratios: with a 1080x1920 reference on a 2160x1920 screen the logs are 1
  // and 0, so t = 0.5 gives 2^0.5, about 1.41, where averaging the ratios would give 1.5.
  float logWidth = std::log2(screenSize.x / referenceResolution.x);
  float logHeight = std::log2(screenSize.y / referenceResolution.y);
  return std::exp2(math::Lerp(logWidth, logHeight, t));
}

void CanvasScaler::Describe(Fields<CanvasScaler>& f) {
  f.Field("referenceResolution", &CanvasScaler::referenceResolution)
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

Vector2 Canvas::screenSize() const {
  const RenderSystem& render = gameObject().scene().Service<RenderSystem>();
  return {static_cast<float>(render.screenWidth()), static_cast<float>(render.screenHeight())};
}

float Canvas::scaleFactor() const {
  const CanvasScaler* scaler = GetComponent<CanvasScaler>();
  return scaler && scaler->enabled() ? scaler->ScaleFactor(screenSize()) : 1.0f;
}

Rect Canvas::CanvasRect() const {
  Vector2 size = screenSize() / scaleFactor();
  // A 1080x1920 screen at scale 2 gives a size of 540x960 with its minimum corner at (-270, -480).
  return {size * -0.5f, size};
}

bool Canvas::isRootCanvas() const {
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) return false;
  return true;
}

void Canvas::PlaceOnScreen() {
  Transform& t = transform();
  float s = scaleFactor();
  // The origin goes to the middle of the screen because CanvasRect is centred on it. Of the
  // authored position only z is kept.
  t.SetLocalPosition(Vector3{screenSize() * 0.5f} + Vector3{0, 0, t.localPosition().z});
  t.SetLocalRotation(0);
  t.SetLocalScale({s, s, 1});
}

namespace {

// SDL clips in device pixels, rows down from the top.
SDL_Rect DeviceClip(const Rect& clip, int deviceHeight) {
  // Rounds outwards, so partly covered pixels stay visible. On a device 1920 high, y from 100.4 to
  // 300.2 becomes 100 to 301: top row 1619, height 201.
  int x0 = static_cast<int>(std::floor(clip.min.x)), x1 = static_cast<int>(std::ceil(clip.max().x));
  int y0 = static_cast<int>(std::floor(clip.min.y)), y1 = static_cast<int>(std::ceil(clip.max().y));
  return {x0, deviceHeight - y1, x1 - x0, y1 - y0};
}

}  // namespace

void Canvas::Draw(DrawContext& screen) {
  RenderDevice& device = screen.device();
  int height = screen.device().height();
  bool clipping = false;
  Rect clip;
  detail::WalkCanvas(gameObject(), [&](GameObject& go, const detail::WalkState& state) {
    if (state.alpha <= 0) return;
    for (const auto& c : go.Components()) {  // no list made: this runs for every object every frame
      if (detail::KindOf(*c) != detail::Kind::Look || c->IsDestroyed() || !c->enabled()) continue;
      auto* g = static_cast<Graphic*>(c.get());
      // Compared with the clip last set, so neighbouring graphics under the same mask share one
      // SetClip, and objects without a graphic to draw cause none.
      if (state.clipped != clipping || (state.clipped && !(state.clip == clip))) {
        clipping = state.clipped;
        clip = state.clip;
        SDL_Rect r = DeviceClip(clip, height);  // an empty one clips everything away
        device.SetClip(clipping ? &r : nullptr);
      }
      g->DrawGraphic(screen, state.alpha);
    }
  });
  // The next Draw starts by assuming that no clip is set.
  if (clipping) device.SetClip(nullptr);
}

void Canvas::ForceUpdateCanvases() {
  if (Scene* scene = Scene::Current())
    if (CanvasSystem* canvases = scene->FindService<CanvasSystem>()) canvases->UpdateLayout();
}

void Canvas::Awake() { RectTransform::Require(gameObject()); }

void Canvas::OnEnable() {
  // A nested canvas is left out of the list, as adding it would draw its tree a second time.
  if (!isRootCanvas()) {
    Log::Error("ui: \"" + transform().Path() + "\": canvases are not nested; this one draws as part of its parent");
    return;
  }
  gameObject().scene().Service<CanvasSystem>().Add(*this);
  gameObject().scene().Service<UiEventSystem>();  // the canvas takes the pointer from the next frame on
  gameObject().scene().Service<UiNavigator>();    // and the menu keys
}

void Canvas::OnDisable() {
  if (CanvasSystem* canvases = gameObject().scene().FindService<CanvasSystem>()) canvases->Remove(*this);
}

void Canvas::Describe(Fields<Canvas>& f) { f.Field("sortingOrder", &Canvas::sortingOrder); }

void CanvasSystem::Add(Canvas& canvas) {
  if (std::find(m_canvases.begin(), m_canvases.end(), Handle<Canvas>(&canvas)) != m_canvases.end()) return;
  m_canvases.push_back(&canvas);
  if (!m_drawing) m_scene.Service<RenderSystem>().AddOverlay(*this);
  m_drawing = true;
}

void CanvasSystem::Remove(Canvas& canvas) {
  std::erase(m_canvases, Handle<Canvas>(&canvas));
  // A leftover handle to a destroyed canvas would keep the list from becoming empty, and so keep
  // the overlay registered.
  std::erase_if(m_canvases, [](const Handle<Canvas>& c) { return !c; });
  // Off the render system while empty: the last canvas goes before the scene's services do, so
  // the render system never outlives its pointer to this overlay.
  if (m_canvases.empty() && m_drawing) m_scene.Service<RenderSystem>().RemoveOverlay(*this);
  m_drawing = !m_canvases.empty();
}

std::vector<Canvas*> CanvasSystem::Canvases() const {
  std::vector<Canvas*> out;
  for (const Handle<Canvas>& h : m_canvases)
    if (Canvas* c = h.Get()) out.push_back(c);
  // Must be stable: canvases with equal sortingOrder keep the order of m_canvases.
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

void CanvasSystem::UpdateLayout() {
  for (Canvas* canvas : Canvases()) RectTransform::Require(canvas->gameObject()).UpdateLayout();
  Passed();
}

// Runs after the layout pass because layout itself moves transforms that the snapshot holds;
// against an earlier snapshot the next Refresh would see those moves as a change and lay out
// again.
void CanvasSystem::Passed() {
  TakeState(m_seen);
  ++m_passes;
  ++m_changes;
}

uint64_t CanvasSystem::Refresh() {
  TakeState(m_now);
  if (!(m_now.place == m_seen.place)) {
    // Only what is shown: the rest is placed as it becomes active.
    for (Canvas* canvas : Canvases()) RectTransform::Require(canvas->gameObject()).UpdateActiveLayout();
    Passed();
  } else if (!(m_now.look == m_seen.look)) {
    // A new look needs a redraw but no layout, so m_passes stays put. The swap makes the new words
    // the reference without copying them; the old ones land in the scratch state, which TakeState
    // clears.
    std::swap(m_now.look, m_seen.look);
    ++m_changes;
  }
  return m_passes;
}

bool CanvasSystem::ChangedSinceDrawn() {
  Refresh();
  m_refreshedIn = m_scene.FrameCount();
  // m_drawnAt starts at the largest uint64_t, so the first frame counts as changed whatever
  // m_changes holds.
  return m_changes != m_drawnAt;
}

void CanvasSystem::DrawOverlay(DrawContext& screen) {
  // The render system asked whether anything changed just before: that look still holds.
  if (m_refreshedIn != m_scene.FrameCount()) Refresh();
  m_refreshedIn = m_scene.FrameCount();
  m_drawnAt = m_changes;
  for (Canvas* canvas : Canvases()) canvas->Draw(screen);
}

namespace {

using detail::Kind;
using detail::KindOf;

// Kept lean (a word where one tells the difference): it runs over every object every frame.
void AddTree(const GameObject& go, StateWords& out, StateWords& look) {
  out.Add(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&go)));
  const Transform& t = go.transform();
  const auto& components = go.Components();
  // Packs three facts into one word: bit 0 is active, the component count starts at bit 2 and the
  // child count at bit 16. An active object with 3 components and 2 children gives 1 + 12 + 131072
  // = 131085.
  out.Add(static_cast<uint32_t>(components.size() << 2 | t.Children().size() << 16) | go.activeInHierarchy());
  // An inactive subtree is neither laid out, drawn nor hit: it counts only by coming back.
  if (!go.activeInHierarchy()) return;
  out.Add(t.localPosition());
  out.Add(t.localRotation());
  out.Add(t.localScale());
  const ComponentType* lastType = nullptr;
  Kind kind = Kind::Other;
  for (const auto& c : components) {
    // Neighbouring components of one type share a single KindOf call.
    if (&c->Type() != lastType) {
      lastType = &c->Type();
      kind = KindOf(*c);
    }
    switch (kind) {
      case Kind::Layout: {
        const auto& rt = static_cast<const RectTransform&>(*c);
        out.Add(rt.anchorMin);
        out.Add(rt.anchorMax);
        out.Add(rt.pivot);
        out.Add(rt.anchoredPosition);
        out.Add(rt.sizeDelta);
        break;
      }
      case Kind::Look: {
        const auto& g = static_cast<const Graphic&>(*c);
        // These flags go with placement because raycasts depend on them, while AddLook fills the
        // other list, so a change there redraws without a layout pass.
        out.Add(static_cast<uint32_t>(g.enabled() | g.raycastTarget << 1 | g.IsDestroyed() << 2));
        g.AddLook(look);
        break;
      }
      case Kind::Group: {
        const auto& group = static_cast<const CanvasGroup&>(*c);
        out.Add(static_cast<uint32_t>(group.enabled() | group.blocksRaycasts << 1 | group.interactable << 2 | c->IsDestroyed() << 3));
        out.Add(group.alpha);
        break;
      }
      case Kind::Mask:
      case Kind::Other: out.Add(c->enabled()); break;
    }
  }
  // Follows sibling order, so swapping two children changes the sequence of words even though the
  // counts stay equal.
  for (const Transform* child : t.Children()) AddTree(child->gameObject(), out, look);
}

}  // namespace

void CanvasSystem::TakeState(State& state) const {
  StateWords& out = state.place;
  out.Clear();
  state.look.Clear();
  for (const Canvas* canvas : Canvases()) {
    out.Add(canvas);
    out.Add(canvas->sortingOrder);
    out.Add(canvas->scaleFactor());
    out.Add(canvas->screenSize());
    // The parent lies outside the tree that AddTree walks, so its movement would otherwise go
    // unnoticed.
    if (const Transform* parent = canvas->transform().parent()) out.Add(parent->LocalToWorld());
    AddTree(canvas->gameObject(), out, state.look);
  }
}

}  // namespace eng::ui
