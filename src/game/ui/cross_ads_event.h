#pragma once
// Carried by the screens where the cross-promotion panel may appear: the screen calls these
// when it opens and closes.
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace game {

class CrossAdsEvent final : public eng::Component {
 public:
  eng::Handle<eng::ui::RectTransform> container;  // the area that hosts the panel here
  float scale = 1;                                // given to `container` before showing

  // The panel in `container`, revealed after half a second.
  void ShowCrossAds();
  void HideCrossAds();

  static void Describe(eng::Fields<CrossAdsEvent>& f);
};

}  // namespace game
