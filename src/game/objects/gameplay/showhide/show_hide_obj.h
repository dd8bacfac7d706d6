#pragma once
// Hides and shows its own object in an endless loop: timeHide seconds after a cycle begins the
// object hides; timeShow seconds after that it shows again, and duration seconds after the hide
// the next cycle begins. The steps live on the level in play, so the loop goes on while the object
// is hidden and ends with the level.
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"

namespace game {

class Level;

class ShowHideObj final : public eng::Component {
 public:
  float timeHide = 0;  // seconds from the start of a cycle to the hide
  float timeShow = 0;  // seconds hidden
  float duration = 0;  // seconds from the hide to the next cycle

  void Start() override;

  static void Describe(eng::Fields<ShowHideObj>& f);

 private:
  void BeginCycle();
  void Hide();
  void Show();

  eng::Handle<Level> m_host;  // the level in play at Start
};

}  // namespace game
