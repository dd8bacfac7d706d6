#include "game/ui/register_ui_components.h"

#include "game/ui/game_play.h"
#include "game/ui/result_popups.h"
#include "game/ui/shop_unlock_popup.h"
#include "game/ui/ui_controller.h"

namespace game {

void RegisterUiComponents(eng::ComponentRegistry& registry) {
  registry.Add<UIController>()
      .Add<GamePlay>()
      .Add<WinPopup>()
      .Add<LosePopup>()
      .Add<ShopUnlockPopup>();
}

}  // namespace game
