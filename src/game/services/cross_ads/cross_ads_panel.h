#pragma once
// The component on the authored promotion panel ("CrossAds/CrossAds").
#include <functional>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace game {

class CrossAdsPanel final : public eng::Component {
 public:
  eng::Handle<eng::Transform> parent;  // authored; not used
  eng::Handle<eng::ui::Text> textGameName;
  eng::Handle<eng::GameObject> viewFrame;  // carries a RawImage and a CanvasGroup
  eng::Handle<eng::GameObject> objCrossAds;
  eng::Ease curveIn = eng::Ease::OutBack;  // the frame's pop-in
  std::function<void()> OnClickCross;      // what a tap does; may be empty

  // The panel's button.
  void ClickCrossAds();

  static void Describe(eng::Fields<CrossAdsPanel>& f);
};

}  // namespace game
