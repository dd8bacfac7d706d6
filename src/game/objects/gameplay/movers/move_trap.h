#pragma once
// Slides a trap part between two marker objects with a pause at each end; it can spin the part
// and mirror another one at each end, shows an indicator while it travels, and freezes in place
// once the level is won or lost. The markers' world positions are read every frame, so they may
// move themselves.
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace game {

class MoveTrap final : public eng::Component {
 public:
  static constexpr float kSpinRate = 250;           // degrees per second for a speed of 1
  static constexpr float kArriveDistance = 0.005f;  // world units in the plane

  eng::Handle<eng::Transform> pos1;
  eng::Handle<eng::Transform> pos2;        // the first leg heads here
  eng::Handle<eng::Transform> target;      // run-time: the end point now headed for
  float speed = 0;                         // units per second, and the spin rate factor
  float timeDelay = 0;                     // seconds before the first leg and at each end point
  eng::Handle<eng::Transform> trapMove;    // unset: the first child of this object
  eng::Handle<eng::Transform> trapRotate;  // unset: trapMove spins
  bool contacRotate = false;
  // Authored: travel at all. At run time: travelling now (false during an end pause).
  bool contacMove = true;
  bool contacScale = false;  // mirror objectScale at each end point
  eng::Handle<eng::Transform> objectScale;
  int dir = 1;  // spin direction: +1 heading for pos2, -1 heading for pos1
  eng::Handle<eng::GameObject> traffiLight;  // shown while travelling, hidden in end pauses

  void Start() override;
  void Update() override;

  static void Describe(eng::Fields<MoveTrap>& f);

 private:
  void BeginTravel();
  void Reverse();
  void EndPause();
};

}  // namespace game
