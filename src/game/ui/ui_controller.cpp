#include "game/ui/ui_controller.h"

#include "engine/core/game_object.h"
#include "game/ui/game_play.h"
#include "game/ui/result_popups.h"
#include "game/ui/shop_unlock_popup.h"

namespace game {

void UIController::Awake() {
  instance = this;
}

void UIController::OnDestroy() {
  if (instance == eng::Handle<UIController>(this)) instance = nullptr;
}

void UIController::Describe(eng::Fields<UIController>& f) {
  f.Field("gamePlay", &UIController::gamePlay)
      .Field("winPopup", &UIController::winPopup)
      .Field("losePopup", &UIController::losePopup)
      .Field("shopUnlockPopup", &UIController::shopUnlockPopup)
      .Field("bottomBtn", &UIController::bottomBtn);
}

}  // namespace game
