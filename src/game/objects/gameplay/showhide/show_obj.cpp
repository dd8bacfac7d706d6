/*
 * BeginCycle schedules Show, and Show schedules both Hide and the next BeginCycle, which keeps the
 * list switching without a timer in Update.
 */
#include "game/objects/gameplay/showhide/show_obj.h"

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/core/level/level.h"
#include "game/foundation/task_util.h"
#include "game/objects/gameplay/current_level.h"

namespace game {

void ShowObj::Start() {
  m_host = CurrentLevel();
  if (!m_host) {
    eng::Log::Error("ShowObj: \"" + transform().Path() +
                    "\" has no level in play to run its loop on");
    return;
  }
  BeginCycle();
}

void ShowObj::BeginCycle() {
  TaskUtil::DelayCall(m_host.Get(), *this, &ShowObj::Show, timeShow);
}

void ShowObj::Show() {
  SetAllActive(objs, true);
  // The hide and the next cycle are timed from this same moment, side by side.
  TaskUtil::DelayCall(m_host.Get(), *this, &ShowObj::Hide, timeHide);
  // With timeShow 1, timeHide 2 and duration 5, the list shows at 1 s, hides at 3 s and shows
  // again at 7 s. The hide precedes the next show only while timeHide is less than duration +
  // timeShow.
  TaskUtil::DelayCall(m_host.Get(), *this, &ShowObj::BeginCycle, duration);
}

void ShowObj::Hide() {
  SetAllActive(objs, false);
}

void ShowObj::Describe(eng::Fields<ShowObj>& f) {
  f.Field("objs", &ShowObj::objs)
      .Field("timeShow", &ShowObj::timeShow)
      .Field("timeHide", &ShowObj::timeHide)
      .Field("duration", &ShowObj::duration);
}

}  // namespace game
