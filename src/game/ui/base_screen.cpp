/*
 * Shows and hides a screen by activating and deactivating its own game object.
 */
#include "game/ui/base_screen.h"

#include "engine/core/game_object.h"

namespace game {

void BaseScreen::OnOpen() {
  gameObject().SetActive(true);
}

void BaseScreen::OnClose() {
  gameObject().SetActive(false);
}

}  // namespace game
