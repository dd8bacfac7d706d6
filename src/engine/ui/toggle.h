#pragma once
// On/off switches; in a group, at most one is on (exactly one unless the group allows none).
#include <functional>
#include <vector>

#include "engine/ui/selectable.h"

namespace eng::ui {

class ToggleGroup;

class Toggle final : public Selectable {
 public:
  bool isOn = true;            // write it with SetIsOn: a direct write neither notifies nor tells the group
  Handle<ToggleGroup> group;   // null: on its own; may be changed at any time
  Handle<Graphic> graphic;     // the check mark, enabled only while on
  ActionList onValueChanged;   // authored methods take no argument: they read isOn

  // Notifies onValueChanged and the listeners when the value changes. Turning on tells the
  // group, which turns the others off first; the last toggle on in a group that does not allow
  // switching off stays on.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  void AddListener(Object& owner, std::function<void(bool)> listener) { m_listeners.Add(owner, std::move(listener)); }
  void RemoveListeners(Object& owner) { m_listeners.Remove(owner); }

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(Fields<Toggle>& f);

 protected:
  void OnPointerClick() override;

 private:
  void Set(bool on, bool notify);
  ToggleGroup* ActiveGroup() const;
  void ShowGraphic() const;

  Listeners<bool> m_listeners;
};

class ToggleGroup final : public Component {
 public:
  bool allowSwitchOff = false;

  bool AnyTogglesOn() const;
  // The enabled toggles on, of those whose group is still this one.
  std::vector<Toggle*> ActiveToggles() const;
  void SetAllTogglesOff();

  // Without allowSwitchOff, turns the first toggle on if none is, and all but one off if
  // several are.
  void Start() override;

  static void Describe(Fields<ToggleGroup>& f);

 private:
  friend class Toggle;
  void Register(Toggle& toggle);
  void Unregister(Toggle& toggle);
  void TurnOthersOff(Toggle& on);

  std::vector<Handle<Toggle>> m_toggles;  // enabled members, in the order they were enabled
};

}  // namespace eng::ui
