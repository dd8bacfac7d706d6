/*
 * Passes show and hide requests for one screen's panel area on to the Bridge. A request does
 * nothing when the container is unlinked or no Bridge exists, so callers need no checks.
 */
#include "game/ui/cross_ads_event.h"

#include "game/services/bridge.h"

namespace game {
namespace {

constexpr float kShowDelay = 0.5f;

}  // namespace

void CrossAdsEvent::ShowCrossAds() {
  eng::ui::RectTransform* area = container.Get();
  Bridge* bridge = Bridge::Instance();
  if (area && bridge) bridge->ShowCrossAds(*area, scale, kShowDelay);
}

void CrossAdsEvent::HideCrossAds() {
  eng::ui::RectTransform* area = container.Get();
  Bridge* bridge = Bridge::Instance();
  if (area && bridge) bridge->HideCrossAds(*area);
}

void CrossAdsEvent::Describe(eng::Fields<CrossAdsEvent>& f) {
  f.Field("container", &CrossAdsEvent::container).Field("scale", &CrossAdsEvent::scale);
}

}  // namespace game
