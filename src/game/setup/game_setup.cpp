#include "game/setup/game_setup.h"

#include "engine/content/instantiate.h"
#include "engine/core/log.h"

namespace game {

void RegisterGameComponents(eng::ComponentRegistry&) {}

bool SetUpGame(eng::Scene&, const GameOptions&) {
  if (!eng::Instantiate("Scenes/Demo")) {
    eng::Log::Error("game: the start scene \"Scenes/Demo\" cannot be loaded");
    return false;
  }
  return true;
}

}  // namespace game
