#include "game/ui/cross_ads_event.h"

#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "game/services/cross_ads/cross_ads_manager.h"

namespace game {
namespace {

constexpr float kShowDelay = 0.5f;

}  // namespace

void CrossAdsEvent::ShowCrossAds() {
  eng::ui::RectTransform* area = container.Get();
  if (!area) return;
  area->transform().SetLocalScale({scale, scale, scale});
  // A placeholder picture an author may have left on the area would sit behind the video.
  if (auto* image = area->GetComponent<eng::ui::Image>()) eng::Destroy(*image);
  if (CrossAdsManager* manager = CrossAdsManager::Instance()) manager->ShowCrossAds(*area, kShowDelay);
}

void CrossAdsEvent::HideCrossAds() {
  if (CrossAdsManager* manager = CrossAdsManager::Instance()) manager->HideCrossAds();
}

void CrossAdsEvent::Describe(eng::Fields<CrossAdsEvent>& f) {
  f.Field("container", &CrossAdsEvent::container).Field("scale", &CrossAdsEvent::scale);
}

}  // namespace game
