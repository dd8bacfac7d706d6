/*
 * Turns a tap on the offer icon into a video request, and a completed video into the won item. The
 * tap itself changes nothing on the icon; it disappears in Rewarded.
 */
#include "game/ui/shop/unlock_random_item.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "game/ui/game_play.h"
#include "game/ui/popup/win_popup.h"
#include "game/ui/shop/shop_services.h"
#include "game/ui/ui_controller.h"

namespace game {
namespace {

// Accepts null, so the handles of unlinked screens can be passed straight in.
bool IsShown(eng::Component* screen) {
  return screen && screen->enabled() && screen->gameObject().activeInHierarchy();
}

}  // namespace

void UnlockRandomItem::OnItemClick() {
  UIController* ui = UIController::instance.Get();
  // The in-game bar is tested first, so at most one event is sent per tap. With neither screen
  // shown no event goes out, but the video is still requested.
  if (ui && IsShown(ui->gamePlay.Get())) SendAnalyticsEvent("Item_Reward_GamePlay");
  else if (ui && IsShown(ui->winPopup.Get())) SendAnalyticsEvent("Item_Reward_Win");
  ShowRewardedVideo([self = eng::Handle<UnlockRandomItem>(this)] {
    if (UnlockRandomItem* offer = self.Get()) offer->Rewarded();
  });
}

void UnlockRandomItem::Rewarded() {
  WinOffer();
  gameObject().SetActive(false);
}

void UnlockRandomItem::Describe(eng::Fields<UnlockRandomItem>& f) {
  DescribeOffer(f);
  f.Method("OnItemClick", &UnlockRandomItem::OnItemClick);
}

}  // namespace game
