#pragma once
// The in-game bar over the play field: the level caption and the buttons that skip the level by
// video, leave for the level list and open the shop. Closing it always ends the Play state, so
// every way out of play closes it.
#include <string>
#include <string_view>

#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "game/ui/base_screen.h"

namespace eng::ui {
class Text;
}  // namespace eng::ui

namespace game {

class UnlockRandomItem;

class GamePlay final : public BaseScreen {
 public:
  eng::Handle<eng::ui::Text> levelName;
  eng::Handle<UnlockRandomItem> _unlockRandomItem;  // the item offer on the bar

  // The level caption ("LEVEL 7"), shown in levelName.
  const std::string& LevelName() const { return m_levelName; }
  void SetLevelName(std::string_view text);

  // Shows the bar and draws its item offer.
  void OnOpen() override;
  void OnClose() override;

  void OnClickSkipLevel();
  void OnClickSelectLevel();
  void OnClickBtnShop();

  static void Describe(eng::Fields<GamePlay>& f);

 private:
  void SkipRewarded();
  void SelectLevelCovered();

  std::string m_levelName;
};

}  // namespace game
