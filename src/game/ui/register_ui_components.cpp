/*
 * Hands the component types of the main screens, the shop, the rating prompt and the small in-game
 * widgets to the caller's registry in one chained call.
 */
#include "game/ui/register_ui_components.h"

#include "game/ui/ads_item.h"
#include "game/ui/base_button.h"
#include "game/ui/cross_ads_event.h"
#include "game/ui/desktop_controls.h"
#include "game/ui/game_play.h"
#include "game/ui/home.h"
#include "game/ui/new_behaviour_script.h"
#include "game/ui/rate/rate_controller.h"
#include "game/ui/rate/rate_popup.h"
#include "game/ui/scale_level_play.h"
#include "game/ui/shop/shop_popup.h"
#include "game/ui/shop/shop_event_listener.h"
#include "game/ui/shop/shop_items.h"
#include "game/ui/shop/shop_unlock_popup.h"
#include "game/ui/shop/unlock_random_item.h"
#include "game/ui/tap_to_aim_button.h"
#include "game/ui/ui_controller.h"

namespace game {

void RegisterUiComponents(eng::ComponentRegistry& registry) {
  // The hat, skin and line items all come from shop_items.h. Their shared base ShopItem is a
  // template and is not added itself; the concrete classes are, each with its own Describe.
  registry.Add<UIController>()
      .Add<BaseButton>()
      .Add<Home>()
      .Add<GamePlay>()
      .Add<ShopPopup>()
      .Add<ShopUnlockPopup>()
      .Add<ShopHatItem>()
      .Add<ShopSkinItem>()
      .Add<ShopLineItem>()
      .Add<ShopEventListener>()
      .Add<UnlockRandomItem>()
      .Add<RateController>()
      .Add<RatePopup>()
      .Add<ScaleLevelPlay>()
      .Add<AdsItem>()
      .Add<CrossAdsEvent>()
      .Add<NewBehaviourScript>()
      .Add<DesktopControls>()
      .Add<TapToAimButton>();
}

}  // namespace game
