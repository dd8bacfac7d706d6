/*
 * Watches the game controller every frame and shows the theme that fits the level. Update decides
 * whether anything has changed, Show turns one root on and the others off, and ThemeFor does the
 * arithmetic without touching any state.
 */
#include "game/objects/scenery/scenery_theme.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/core/game_controller/game_controller.h"
#include "game/core/level/level.h"

namespace game {

int SceneryTheme::ThemeFor(int levelId, int levelsPerTheme, int themeCount) {
  if (themeCount <= 0) return -1;
  // With 20 levels per theme, level 20 gives 19 / 20 = 0 and level 21 gives 1. With three themes,
  // level 75 gives 3 and is held at index 2.
  int episode = (std::max(levelId, 1) - 1) / std::max(levelsPerTheme, 1);
  return std::min(episode, themeCount - 1);
}

void SceneryTheme::Update() {
  GameController* gc = GameController::instance.Get();
  if (!gc) return;
  // Between levels (the menus) the controller's number is the level the player goes to next.
  Level* inPlay = gc->currentLevel.Get();
  bool levelChanged = inPlay != m_level.Get();
  // While a level is in play, a new number alone changes nothing; with none in play, the number
  // decides. m_shown forces the first choice even if both already match.
  if (m_shown && !levelChanged && (inPlay || gc->currentLevelID == m_levelId)) return;
  m_level = inPlay;
  m_levelId = gc->currentLevelID;
  Show(m_levelId);
}

void SceneryTheme::Show(int levelId) {
  m_shown = true;
  if (levelsPerTheme < 1)
    eng::Log::Error("SceneryTheme: \"" + transform().Path() + "\" has levelsPerTheme " +
                    std::to_string(levelsPerTheme) + "; counting 1");
  // An empty list gives -1, which matches no index.
  int chosen = ThemeFor(levelId, levelsPerTheme, static_cast<int>(themes.size()));
  for (int i = 0; i < static_cast<int>(themes.size()); ++i)
    SetActiveIfSet(themes[i], i == chosen);
}

void SceneryTheme::Describe(eng::Fields<SceneryTheme>& f) {
  f.Field("themes", &SceneryTheme::themes).Field("levelsPerTheme", &SceneryTheme::levelsPerTheme);
}

}  // namespace game
