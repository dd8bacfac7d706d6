#pragma once
// A watching camera: its lamp fades on and off, and 0.2 s after each change the camera switches
// between a watching phase (objShows shown, objHides hidden, boxNvp off, listBoxNvp set to
// `reverse`) and a resting phase (the opposite). The lamp first turns on after timeOffStart;
// from then on each phase lasts duration + 0.2 s. It never stops by itself.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/tasks/sequence.h"
#include "engine/tween/tween.h"
#include "game/foundation/object_switch.h"

namespace eng {
class Collider2D;
class SpriteRenderer;
}  // namespace eng

namespace game {

class Trap_Camera final : public eng::Component {
 public:
  static constexpr float kLampFadeTime = 1;         // seconds
  static constexpr float kPhaseSwitchDelay = 0.2f;  // seconds from a lamp change to the objects

  eng::Handle<eng::SpriteRenderer> DenBao;  // the lamp
  eng::Handle<eng::Collider2D> boxNvp;      // may be unset
  std::vector<eng::Handle<eng::Collider2D>> listBoxNvp;
  ObjectList objShows;     // shown while watching
  ObjectList objHides;     // hidden while watching
  bool contac = false;     // run-time: the lamp is on
  bool reverse = false;    // the enabled state listBoxNvp takes while watching
  float duration = 3;      // seconds from a phase's switch to the next lamp change
  float timeOffStart = 4;  // seconds before the lamp first turns on
  bool DaoChieu = false;   // the lamp on means resting, off means watching

  void Start() override;

  static void Describe(eng::Fields<Trap_Camera>& f);

 private:
  // Waits `time` seconds, then toggles the lamp.
  static eng::Sequence ShowSuong(eng::Handle<Trap_Camera> self, float time);
  // Fades the lamp on (`model`) or off, then switches the phase.
  void battat(bool model);
  void SwitchPhase(bool model);
  void SetLamp(float alpha);

  float m_lamp = 0;  // the lamp's opacity, driven by the fade
  eng::TweenHandle m_lampFade;
};

}  // namespace game
