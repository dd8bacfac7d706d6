#pragma once
// What TrapSaw and TargetEffect share: the first counted contact shows and hides objects after
// their delays and, when so authored, loses (or wins) the level. Every delayed step lives on the
// game controller, so it outlasts the trap: the show and hide steps then do nothing, the outcome
// still runs and the game controller ignores it once the level has ended.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "game/foundation/object_switch.h"

namespace game {

class OutcomeTrap : public eng::Component {
 public:
  bool isLose = false;
  bool isWin = false;   // only when isLose is false
  float delayShow = 0;  // seconds from the contact to showing objShows
  float delayOff = 0;   // seconds from the contact to hiding objOffs
  ObjectList objShows;
  ObjectList objOffs;
  bool hit = false;  // run-time: set by the first counted contact, never cleared

  static void Describe(eng::Fields<OutcomeTrap>& f);

 protected:
  // Acts on a counted contact that passed the trap's own checks. The outcome follows `loseDelay`
  // or `winDelay` seconds later. Without a game controller nothing can host the delayed steps:
  // the contact is logged and ignored.
  void Hit(float loseDelay, float winDelay);
};

}  // namespace game
