#pragma once
// What the game flow controller asks of the screens above it. The UI controller registers itself
// when it wakes; with nothing registered (the level checker, tests of the core alone) these steps
// are skipped.
#include <string_view>

namespace game {

class GameScreens {
 public:
  // The registered screens, or null.
  static GameScreens* Current() { return m_current; }
  static void Register(GameScreens* screens) { m_current = screens; }
  // Forgets `screens` only if they are the ones registered.
  static void Unregister(const GameScreens* screens) {
    if (m_current == screens) m_current = nullptr;
  }

  // The in-game bar's caption ("LEVEL 7").
  virtual void SetLevelTitle(std::string_view title) = 0;
  // The bar of in-game buttons.
  virtual void SetBottomBtnActive(bool active) = 0;
  virtual bool CanOpenShopUnlockPopup() = 0;
  virtual void OpenShopUnlockPopup() = 0;
  // Each closes the in-game bar first.
  virtual void ShowWinPopup() = 0;
  virtual void ShowLosePopup() = 0;
  // After the last level's skip: a fade, and at the covered moment the level goes, the in-game
  // bar closes and the level list opens at its first row.
  virtual void LeaveLastLevelForList() = 0;

 protected:
  ~GameScreens() = default;

 private:
  static inline GameScreens* m_current = nullptr;
};

}  // namespace game
