#pragma once
// The item popup that comes 0.5 s after loading levels 3, 8, 13, ...: one random item to win by
// video, and a decline button that grows into view only after the offer has shown for 3 s.
// It stays open while the video is asked for; a video closed early changes nothing.
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "game/ui/shop/item_offer.h"

namespace eng {
class GameObject;
namespace ui {
class CanvasGroup;
}  // namespace ui
}  // namespace eng

namespace game {

class ShopUnlockPopup final : public ItemOffer {
 public:
  static constexpr float kFadeSeconds = 0.5f;
  static constexpr float kLoseItDelay = 3;
  static constexpr float kLoseItGrowSeconds = 0.5f;

  eng::Handle<eng::ui::CanvasGroup> _container;
  eng::Handle<eng::GameObject> _btnLoseIt;  // the decline button

  // False once every hat and every skin is owned: there is nothing left to offer.
  bool CanOpen() const;
  void OnOpen() override;
  // Hides the popup at once.
  void OnClose() override;
  void OnGetIt();
  void OnLoseIt() { OnClose(); }

  static void Describe(eng::Fields<ShopUnlockPopup>& f);

 private:
  void GrowLoseIt();
  void Rewarded();
};

}  // namespace game
