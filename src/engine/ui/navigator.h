#pragma once
// Keys and the pad's d-pad in the menus: a visible focus that moves between the buttons and
// toggles the pointer could press now, and Submit presses the focused one as a click would.
//
// What can take the focus: an interactable button or toggle that a press at its centre would
// reach (nothing covers it, no mask clips it away), so an open popup keeps the focus to itself.
// The first menu control after the pointer was used, or after the game had the keys, only shows
// the focus (on the preferred button, else the one nearest the screen's centre); later ones move it to the nearest
// button that way, staying inside a scroll view while it can scroll that way (scrolling it when
// nothing is in view there, then trying again). A
// pointer press hides it. While the game says the keys are its own (a level in play), the
// navigator lets every control be and shows nothing.
#include <functional>

#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/graphic.h"

namespace eng::ui {

class ScrollRect;
class Selectable;

// The frame drawn around the focused button: a gold band with a dark rim, `width` canvas units
// wide, outside the rectangle it is stretched over; it takes no pointer.
class FocusFrame final : public Graphic {
 public:
  float width = 16;

  void Awake() override;
  void DrawGraphic(DrawContext& screen, float groupAlpha) override;
  void AddLook(StateWords& out) const override;

  static void Describe(Fields<FocusFrame>& f);
};

class UiNavigator final : public SceneService {
 public:
  static constexpr FramePhase kPhase = FramePhase::Input;
  static constexpr const char* kFrameName = "FocusFrame";

  explicit UiNavigator(Scene& scene) : m_scene(scene) {}

  // While `keysElsewhere` answers true the controls are the game's; empty: always the menus'.
  static void SetKeysElsewhere(std::function<bool()> keysElsewhere);
  // Where the focus goes when it comes to a new screen, if it can be pressed then: the screen's
  // natural starting point (the current level's cell); otherwise the button nearest the middle.
  static void PreferFocus(Selectable& selectable);
  // The focused button or toggle while the focus shows; null otherwise.
  static Selectable* Focused();

  void Step() override;

 private:
  void Hide();
  // The focus as it stands, or a new one near the centre when it cannot be pressed any more.
  Selectable* Current();
  void Move(Selectable& from, Vector2 direction);
  // The nearest one that way, only among those in `inside` when it is given.
  Selectable* Nearest(const Selectable& from, Vector2 direction, const ScrollRect* inside) const;
  void ShowFrame(Selectable* on);

  Scene& m_scene;
  Handle<Selectable> m_focus;
  Handle<GameObject> m_frame;
  bool m_shown = false;
  Vector2 m_retry;  // a move that scrolled first, tried again at the next step
};

}  // namespace eng::ui
