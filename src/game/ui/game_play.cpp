#include "game/ui/game_play.h"

namespace game {

void GamePlay::Describe(eng::Fields<GamePlay>& f) {
  f.Method("OnOpen", &GamePlay::OnOpen).Method("OnClose", &GamePlay::OnClose);
}

}  // namespace game
