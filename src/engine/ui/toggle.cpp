/*
 * Switches toggles on and off and keeps a group to one choice. Changes go through Toggle::Set,
 * which asks the active group whether switching off is allowed and has it switch the others off.
 * Toggles register with their group when enabled and leave it when disabled.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace eng::ui {

ToggleGroup* Toggle::ActiveGroup() const {
  ToggleGroup* g = group.Get();
  return g && g->isActiveAndEnabled() ? g : nullptr;
}

void Toggle::ShowGraphic() const {
  if (Graphic* g = graphic.Get()) g->SetEnabled(isOn);
}

// Does nothing if the state is unchanged, or if this is the only toggle on in a group that forbids
// switching off.
void Toggle::Set(bool on, bool notify) {
  if (on == isOn) return;
  ToggleGroup* g = ActiveGroup();
  if (!on && g && !g->allowSwitchOff) {
    std::vector<Toggle*> active = g->ActiveToggles();
    if (active.size() == 1 && active[0] == this) return;
  }
  // Must precede TurnOthersOff: with this toggle already counted as on, the old one is no longer
  // the last and its own Set lets it go. The others switch through SetIsOn, so they send notices
  // even when `notify` is false, and before this toggle does.
  isOn = on;
  if (on && g) g->TurnOthersOff(*this);
  ShowGraphic();
  if (!notify) return;
  onValueChanged.Invoke();
  m_listeners.Invoke(isOn);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::OnPointerClick() {
  if (IsInteractable()) SetIsOn(!isOn);
}

void Toggle::OnEnable() {
  if (ToggleGroup* g = group.Get()) g->Register(*this);
  ShowGraphic();
}

void Toggle::OnDisable() {
  Selectable::OnDisable();
  if (ToggleGroup* g = group.Get()) g->Unregister(*this);
}

void Toggle::Describe(Fields<Toggle>& f) {
  f.Inherit<Selectable>()
      .Field("isOn", &Toggle::isOn)
      .Field("group", &Toggle::group)
      .Field("graphic", &Toggle::graphic)
      .Field("onValueChanged", &Toggle::onValueChanged);
}

void ToggleGroup::Register(Toggle& toggle) {
  if (std::find(m_toggles.begin(), m_toggles.end(), Handle<Toggle>(&toggle)) == m_toggles.end())
    m_toggles.push_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) { std::erase(m_toggles, Handle<Toggle>(&toggle)); }

// Checks `group` again because the field may have changed since the toggle registered.
std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> on;
  for (const Handle<Toggle>& h : m_toggles)
    if (Toggle* t = h.Get(); t && t->group.Get() == this && t->isOn && t->isActiveAndEnabled()) on.push_back(t);
  return on;
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

void ToggleGroup::TurnOthersOff(Toggle& on) {
  // Walk rule: a snapshot; a listener of one toggle may switch another.
  for (Toggle* t : ActiveToggles())
    if (t != &on) t->SetIsOn(false);
}

void ToggleGroup::SetAllTogglesOff() {
  bool allow = allowSwitchOff;
  // Without this, Set would refuse to switch off the last toggle.
  allowSwitchOff = true;
  for (Toggle* t : ActiveToggles()) t->SetIsOn(false);
  allowSwitchOff = allow;
}

// Leaves one toggle on where the group demands it: the first active one registered if none is on,
// else the first that is on, switching off the rest.
void ToggleGroup::Start() {
  if (allowSwitchOff) return;
  std::vector<Toggle*> on = ActiveToggles();
  if (on.empty()) {
    for (const Handle<Toggle>& h : std::vector<Handle<Toggle>>(m_toggles))
      if (Toggle* t = h.Get(); t && t->isActiveAndEnabled()) {
        t->SetIsOn(true);
        break;
      }
  } else {
    for (size_t i = 1; i < on.size(); ++i) on[i]->SetIsOn(false);
  }
}

void ToggleGroup::Describe(Fields<ToggleGroup>& f) { f.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff); }

}  // namespace eng::ui
