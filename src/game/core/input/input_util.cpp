/*
 * Asks the user-interface event system whether the pointer is over it.
 */
#include "game/core/input/input_util.h"

#include "engine/ui/event_system.h"

namespace game {

bool InputUtil::CheckTouchUI() {
  return eng::ui::UiEventSystem::IsPointerOverUI();
}

}  // namespace game
