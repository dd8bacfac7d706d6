/*
 * Each enabling schedules one delayed step that switches two lists of objects.
 */
#include "game/objects/gameplay/showhide/show_hide_on_enable.h"

#include "game/foundation/task_util.h"

namespace game {

void ShowHideOnEnable::OnEnable() {
  TaskUtil::Delay(
      *this,
      [self = eng::Handle<ShowHideOnEnable>(this)] {
        if (ShowHideOnEnable* s = self.Get()) {
          SetAllActive(s->showObjs, true);
          // Runs after the show, so an object in both lists ends up hidden. Both lists are read
          // when the step runs, not when it is scheduled.
          SetAllActive(s->hideObjs, false);
        }
      },
      delayToShowHide);
}

void ShowHideOnEnable::Describe(eng::Fields<ShowHideOnEnable>& f) {
  f.Field("showObjs", &ShowHideOnEnable::showObjs)
      .Field("hideObjs", &ShowHideOnEnable::hideObjs)
      .Field("delayToShowHide", &ShowHideOnEnable::delayToShowHide);
}

}  // namespace game
