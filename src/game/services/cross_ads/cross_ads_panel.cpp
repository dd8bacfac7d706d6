/*
 * Forwards a tap on the panel to whatever callback is installed, and names the panel's fields and
 * tap method for the engine.
 */
#include "game/services/cross_ads/cross_ads_panel.h"

namespace game {

void CrossAdsPanel::ClickCrossAds() {
  if (OnClickCross) OnClickCross();
}

void CrossAdsPanel::Describe(eng::Fields<CrossAdsPanel>& f) {
  f.Field("parent", &CrossAdsPanel::parent)
      .Field("textGameName", &CrossAdsPanel::textGameName)
      .Field("viewFrame", &CrossAdsPanel::viewFrame)
      .Field("objCrossAds", &CrossAdsPanel::objCrossAds)
      .Field("curveIn", &CrossAdsPanel::curveIn)
      .Method("ClickCrossAds", &CrossAdsPanel::ClickCrossAds);
}

}  // namespace game
