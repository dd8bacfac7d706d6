/*
 * Three small steps keep the loop going by scheduling one another: BeginCycle leads to Hide, and
 * Hide leads to both Show and the next BeginCycle.
 */
#include "game/objects/gameplay/showhide/show_hide_obj.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/core/level/level.h"
#include "game/foundation/task_util.h"
#include "game/objects/gameplay/current_level.h"

namespace game {

void ShowHideObj::Start() {
  m_host = CurrentLevel();
  if (!m_host) {
    eng::Log::Error("ShowHideObj: \"" + transform().Path() +
                    "\" has no level in play to run its loop on");
    return;
  }
  BeginCycle();
}

void ShowHideObj::BeginCycle() {
  TaskUtil::DelayCall(m_host.Get(), *this, &ShowHideObj::Hide, timeHide);
}

void ShowHideObj::Hide() {
  gameObject().SetActive(false);
  // The show and the next cycle are timed from this same moment, side by side.
  TaskUtil::DelayCall(m_host.Get(), *this, &ShowHideObj::Show, timeShow);
  // With timeHide 1, timeShow 2 and duration 3, the object hides at 1 s, shows at 3 s and hides
  // again at 5 s. The show precedes the next hide only while timeShow is less than duration +
  // timeHide.
  TaskUtil::DelayCall(m_host.Get(), *this, &ShowHideObj::BeginCycle, duration);
}

void ShowHideObj::Show() {
  gameObject().SetActive(true);
}

void ShowHideObj::Describe(eng::Fields<ShowHideObj>& f) {
  f.Field("timeHide", &ShowHideObj::timeHide)
      .Field("timeShow", &ShowHideObj::timeShow)
      .Field("duration", &ShowHideObj::duration);
}

}  // namespace game
