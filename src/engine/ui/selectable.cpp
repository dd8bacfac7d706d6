/*
 * Turns pointer state into a tint and clicks into callbacks. The pressed and inside flags are set
 * from outside, LateUpdate turns them into one colour per frame, and Button::Click runs its
 * actions only if IsInteractable agrees at that moment.
 */
#include "engine/ui/selectable.h"

#include <typeinfo>

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"

namespace eng::ui {

// Walks from this object up to the root; one enabled CanvasGroup that is not interactable is
// enough to refuse. The typeid test matches that exact class, not classes derived from it.
bool Selectable::IsInteractable() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  // Runs for every button every frame: no component lists made.
  for (const Transform* t = &transform(); t; t = t->parent())
    for (const auto& c : t->gameObject().Components())
      if (typeid(*c) == typeid(CanvasGroup) && c->enabled() && !static_cast<const CanvasGroup&>(*c).interactable)
        return false;
  return true;
}

void Selectable::Awake() {
  if (targetGraphic.IsNull()) targetGraphic = GetComponent<Graphic>();
}

// Clears both flags so that a re-enabled control does not come back looking pressed or
// highlighted.
void Selectable::OnDisable() {
  m_pressed = m_pointerInside = false;
  if (Graphic* g = targetGraphic.Get()) g->SetTint(normalColor);
}

void Selectable::LateUpdate() {
  Graphic* g = targetGraphic.Get();
  if (!g) return;
  if (!IsInteractable()) g->SetTint(disabledColor);
  else if (IsPressed()) g->SetTint(pressedColor);
  else if (m_pointerInside) g->SetTint(highlightedColor);
  else g->SetTint(normalColor);
}

void Selectable::Describe(Fields<Selectable>& f) {
  f.Field("interactable", &Selectable::interactable)
      .Field("targetGraphic", &Selectable::targetGraphic)
      .Field("normalColor", &Selectable::normalColor)
      .Field("highlightedColor", &Selectable::highlightedColor)
      .Field("pressedColor", &Selectable::pressedColor)
      .Field("disabledColor", &Selectable::disabledColor);
}

void Button::Click() {
  if (!IsInteractable()) return;
  onClick.Invoke();
  m_listeners.Invoke();
}

void Button::Describe(Fields<Button>& f) { f.Inherit<Selectable>().Field("onClick", &Button::onClick); }

}  // namespace eng::ui
