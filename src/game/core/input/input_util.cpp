#include "game/core/input/input_util.h"

namespace game {

// The engine has no user-interface toolkit to ask yet, so nothing on screen takes presses from
// the play field.
bool InputUtil::CheckTouchUI() {
  return false;
}

}  // namespace game
