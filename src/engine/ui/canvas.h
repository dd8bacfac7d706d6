#pragma once
// A canvas is the root of a UI tree drawn in screen space over every camera's picture. Its own
// space is canvas units: the canvas places its Transform at the screen's centre, scaled by the
// scale factor (screen pixels per canvas unit), so its rectangle always covers the screen and
// its world space is engine screen pixels. Keep a canvas at the root of the scene, or under an
// object at the origin with no scale; canvases are not nested.
//
// Drawing order: canvases by sortingOrder (then the order they were enabled), each in
// hierarchy order, a parent before its children and siblings in order; later draws on top.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/scene.h"
#include "engine/render/render_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace eng::ui {

// How large canvas units are on the screen, from the resolution the layouts were made for.
class CanvasScaler final : public Component {
 public:
  Vector2 referenceResolution{1080, 1920};
  // 0 fits the reference width to the screen, 1 its height; in between blends the two on a
  // logarithmic scale, so 0.5 on a screen twice as wide and half as tall gives 1.
  float matchWidthOrHeight = 0;

  // Screen pixels per canvas unit on a screen of this size.
  float ScaleFactor(Vector2 screenSize) const;

  static void Describe(Fields<CanvasScaler>& f);

 private:
  mutable bool m_reported = false;  // a bad reference resolution is reported once
};

class Canvas final : public Component {
 public:
  int sortingOrder = 0;  // higher draws later, on top, and is hit first

  // Screen pixels per canvas unit: the scaler's factor, else 1.
  float scaleFactor() const;
  // The screen it covers, in engine pixels.
  Vector2 screenSize() const;
  // The screen in canvas units, centred on the canvas's origin.
  Rect CanvasRect() const;
  bool isRootCanvas() const;

  // Places the canvas's Transform over the screen (RectTransform's layout pass calls this).
  void PlaceOnScreen();
  // Draws the canvas's tree as the last layout pass left it.
  void Draw(DrawContext& screen);

  // Runs the layout pass of every canvas of the current scene now, for code that reads
  // positions right after changing layout fields.
  static void ForceUpdateCanvases();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  static void Describe(Fields<Canvas>& f);
};

// The enabled canvases of a scene: drawn as one screen overlay and searched by UI raycasts.
// It keeps a list of everything its trees' layout, look and raycasts read (fields, transforms,
// what is active and enabled), so a frame in which none of it changed is neither laid out nor
// drawn again.
class CanvasSystem final : public SceneService, public ScreenOverlay {
 public:
  explicit CanvasSystem(Scene& scene) : m_scene(scene) {}

  void Add(Canvas& canvas);
  void Remove(Canvas& canvas);
  // In drawing order: bottom first.
  std::vector<Canvas*> Canvases() const;
  // Lays out every canvas now, inactive objects too.
  void UpdateLayout();
  // Lays out what is active when anything that places objects or takes the pointer changed
  // since the last pass; returns the number of passes so far, which stays the same while none of it changes.
  uint64_t Refresh();

  // Refreshed while frame `frame` was drawn (or found unchanged): the screen shows that state.
  bool RefreshedForFrame(int64_t frame) const { return m_refreshedIn == frame; }

  bool ChangedSinceDrawn() override;
  void DrawOverlay(DrawContext& screen) override;

 private:
  // What layout and raycasts read, and what only drawing reads (colours, pictures, poses).
  struct State {
    StateWords place, look;
  };
  void TakeState(State& out) const;
  // After a layout pass: takes the state it left.
  void Passed();

  Scene& m_scene;
  State m_seen, m_now;  // the state after the last pass or look, and a scratch one
  uint64_t m_passes = 0;
  uint64_t m_changes = 0;  // of either kind
  uint64_t m_drawnAt = ~uint64_t{0};
  int64_t m_refreshedIn = -1;  // the scene frame whose drawing last refreshed
  std::vector<Handle<Canvas>> m_canvases;  // in the order they were enabled
  bool m_drawing = false;                  // added to the render system's overlays
};

}  // namespace eng::ui
