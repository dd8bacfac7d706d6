#pragma once
// What the pointer presses: buttons and toggles. The event system (event_system.h) sends a
// selectable its press, release and click; a click is a press and a release over the same
// selectable, with no drag of a scroll view in between.
#include <functional>

#include "engine/content/action_list.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/ui/graphic.h"
#include "engine/ui/listeners.h"

namespace eng::ui {

class Selectable : public Component {
 public:
  bool interactable = true;
  Handle<Graphic> targetGraphic;  // tinted by the state; null: the object's own graphic
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};  // the pointer is over it
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};      // pressed, and the pointer still over it
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};  // not interactable

  // Interactable, enabled on an active object, and under no canvas group that is not interactable.
  bool IsInteractable() const;
  bool IsPressed() const { return m_pressed && m_pointerInside; }

  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;  // tints the target graphic for the state

  static void Describe(Fields<Selectable>& f);

 protected:
  friend class UiEventSystem;
  friend class UiNavigator;
  virtual void OnPointerClick() = 0;
  void OnPointerDown() { m_pressed = true; }
  void OnPointerUp() { m_pressed = false; }
  void SetPointerInside(bool inside) { m_pointerInside = inside; }

 private:
  bool m_pressed = false;
  bool m_pointerInside = false;
};

class Button final : public Selectable {
 public:
  ActionList onClick;

  // Called after the authored actions of every click, while `owner` exists.
  void AddListener(Object& owner, std::function<void()> listener) { m_listeners.Add(owner, std::move(listener)); }
  void RemoveListeners(Object& owner) { m_listeners.Remove(owner); }
  // A click as the player makes it: onClick, then the listeners; nothing unless interactable.
  void Click();

  static void Describe(Fields<Button>& f);

 protected:
  void OnPointerClick() override { Click(); }

 private:
  Listeners<> m_listeners;
};

}  // namespace eng::ui
