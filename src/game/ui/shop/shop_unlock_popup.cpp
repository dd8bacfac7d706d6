/*
 * Runs the item popup from its fade-in to its end, which is either a decline or a won item. OnOpen
 * shows the panel, schedules the decline button and draws an item; OnGetIt asks for a video, and
 * its completion leads to Rewarded, which gives the item and closes the popup.
 */
#include "game/ui/shop/shop_unlock_popup.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/tween/motion.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "game/foundation/task_util.h"
#include "game/ui/game_play.h"
#include "game/ui/shop/shop_popup.h"
#include "game/ui/shop/shop_services.h"
#include "game/ui/shop/unlock_random_item.h"
#include "game/ui/ui_controller.h"

namespace game {

// Owning all hats but not all skins, or the reverse, still opens the popup. Without a linked shop
// there is nothing to check ownership against, so the answer is false.
bool ShopUnlockPopup::CanOpen() const {
  const ShopPopup* shop = ShopPopup::Current();
  return shop && !(shop->OwnsAllHats() && shop->OwnsAllSkins());
}

void ShopUnlockPopup::OnOpen() {
  BaseScreen::OnOpen();
  if (eng::ui::CanvasGroup* group = _container.Get()) eng::DoFade(*group, 1, kFadeSeconds);
  // Scaled to zero on each opening, because an earlier one may have left the button at full size.
  if (eng::GameObject* loseIt = _btnLoseIt.Get()) loseIt->transform().SetLocalScale({0, 0, 0});
  TaskUtil::DelayCall(*this, &ShopUnlockPopup::GrowLoseIt, kLoseItDelay);
  TryGetRandomItem();
}

void ShopUnlockPopup::GrowLoseIt() {
  if (eng::GameObject* loseIt = _btnLoseIt.Get()) eng::DoScale(loseIt->transform(), 1.0f, eng::Motion::Seconds(kLoseItGrowSeconds));
}

void ShopUnlockPopup::OnClose() {
  // With alpha back at 0, the fade of the next OnOpen starts from an invisible panel.
  if (eng::ui::CanvasGroup* group = _container.Get()) group->alpha = 0;
  BaseScreen::OnClose();
}

void ShopUnlockPopup::OnGetIt() {
  // The video ends later, when the popup may already be destroyed, so the callback holds a handle
  // and not this.
  ShowRewardedVideo([self = eng::Handle<ShopUnlockPopup>(this)] {
    if (ShopUnlockPopup* popup = self.Get()) popup->Rewarded();
  });
  SendAnalyticsEvent("Item_Reward_Popup");
}

void ShopUnlockPopup::Rewarded() {
  WinOffer();
  OnClose();
  UIController* ui = UIController::instance.Get();
  GamePlay* bar = ui ? ui->gamePlay.Get() : nullptr;
  // The in-game bar's own offer may show the very item just won here, so it draws again.
  if (UnlockRandomItem* offer = bar ? bar->_unlockRandomItem.Get() : nullptr) offer->TryGetRandomItem();
}

void ShopUnlockPopup::Describe(eng::Fields<ShopUnlockPopup>& f) {
  DescribeOffer(f);
  f.Field("_container", &ShopUnlockPopup::_container)
      .Field("_btnLoseIt", &ShopUnlockPopup::_btnLoseIt)
      .Method("OnOpen", &ShopUnlockPopup::OnOpen)
      .Method("OnClose", &ShopUnlockPopup::OnClose)
      .Method("OnGetIt", &ShopUnlockPopup::OnGetIt)
      .Method("OnLoseIt", &ShopUnlockPopup::OnLoseIt);
}

}  // namespace game
