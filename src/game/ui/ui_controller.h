#pragma once
// The one component that knows every screen and popup. Other code reaches the screens through
// its single instance and skips the call while a screen is not linked.
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"

namespace eng {
class GameObject;
}  // namespace eng

namespace game {

class GamePlay;
class WinPopup;
class LosePopup;
class ShopUnlockPopup;

class UIController final : public eng::Component {
 public:
  // Set when it wakes, null once it is gone.
  static inline eng::Handle<UIController> instance;

  eng::Handle<GamePlay> gamePlay;
  eng::Handle<WinPopup> winPopup;
  eng::Handle<LosePopup> losePopup;
  eng::Handle<ShopUnlockPopup> shopUnlockPopup;
  eng::Handle<eng::GameObject> bottomBtn;  // the bar of in-game buttons

  void Awake() override;
  void OnDestroy() override;

  static void Describe(eng::Fields<UIController>& f);
};

}  // namespace game
