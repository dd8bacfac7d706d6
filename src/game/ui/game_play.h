#pragma once
// The in-game bar over the play field.
#include <string>
#include <string_view>

#include "engine/core/fields.h"
#include "game/ui/base_screen.h"

namespace game {

class GamePlay final : public BaseScreen {
 public:
  // The level caption ("LEVEL 7").
  const std::string& LevelName() const { return m_levelName; }
  void SetLevelName(std::string_view text) { m_levelName = text; }

  static void Describe(eng::Fields<GamePlay>& f);

 private:
  std::string m_levelName;
};

}  // namespace game
