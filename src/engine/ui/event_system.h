#pragma once
// Routes the primary pointer to the UI once a frame, before any update runs: a press goes to the
// button or toggle under it (the nearest one at or above the topmost graphic hit) and to the
// scroll view there, if any. Moving further than the scroll view's drag threshold turns the
// press into a drag of that scroll view and cancels the click; otherwise releasing over the same
// button or toggle clicks it. World input is not touched: game code asks IsPointerOverUI.
//
// Raycasts look at the graphics of enabled canvases with raycastTarget set, on active objects,
// outside canvas groups that let raycasts through and inside any RectMask2D above them:
// topmost canvas first, and within a canvas the last drawn first.
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene.h"

namespace eng::ui {

class ScrollRect;
class Selectable;

class UiEventSystem final : public SceneService {
 public:
  static constexpr FramePhase kPhase = FramePhase::Input;

  explicit UiEventSystem(Scene& scene) : m_scene(scene) {}

  // The objects whose graphics lie under `screenPoint` (engine pixels, origin bottom-left) in
  // the current scene, topmost first, each once. Valid until objects are next deleted.
  static std::vector<GameObject*> RaycastAll(Vector2 screenPoint);
  // Some UI element lies under the pointer.
  static bool IsPointerOverUI();
  // Clicks the button or toggle at `path` ("Canvas/Home/BtnPlay") in the current scene, as a
  // press and release at its centre would: not if it is inactive, not interactable or covered
  // by another element there, each of which is an error line. True when it clicked.
  static bool ClickPath(std::string_view path);

  void Step() override;

 private:
  void Press(GameObject* hit, Vector2 position);
  void Move(Vector2 position);
  void Release(GameObject* hit);
  void Hover(GameObject* hit);

  Scene& m_scene;
  Handle<Selectable> m_pressed;   // the press's button or toggle; null once a drag took over
  Handle<ScrollRect> m_dragged;   // the press's scroll view, if any
  Handle<Selectable> m_hovered;
  Vector2 m_pressPosition;
  Vector2 m_lastPosition;
  Vector2 m_lookedAt;     // where the pointer was at the last step that looked
  bool m_looked = false;
  bool m_dragging = false;
};

}  // namespace eng::ui
