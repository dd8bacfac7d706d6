/*
 * Looks the level up afresh through the controller's static handle on each call.
 */
#include "game/objects/gameplay/current_level.h"

#include "game/core/game_controller/game_controller.h"
#include "game/core/level/level.h"

namespace game {

Level* CurrentLevel() {
  GameController* gc = GameController::instance.Get();
  return gc ? gc->currentLevel.Get() : nullptr;
}

bool CurrentLevelFinished() {
  // Having no level counts as not finished, so MoveTrap keeps moving without a controller.
  Level* level = CurrentLevel();
  return level && level->IsFinished();
}

}  // namespace game
