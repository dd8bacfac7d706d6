#pragma once
// Shows and hides a list of objects together in an endless loop: timeShow seconds after a cycle
// begins they show; timeHide seconds after that they hide, and duration seconds after the show the
// next cycle begins. The steps live on the level in play and end with it.
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "game/foundation/object_switch.h"

namespace game {

class Level;

class ShowObj final : public eng::Component {
 public:
  ObjectList objs;
  float timeShow = 0;  // seconds from the start of a cycle to the show
  float timeHide = 0;  // seconds shown
  float duration = 0;  // seconds from the show to the next cycle

  void Start() override;

  static void Describe(eng::Fields<ShowObj>& f);

 private:
  void BeginCycle();
  void Show();
  void Hide();

  eng::Handle<Level> m_host;  // the level in play at Start
};

}  // namespace game
