#pragma once
// The play scene's backdrop for the level in play: one authored theme root per episode of
// `levelsPerTheme` levels, in level order, of which exactly one is shown. The theme follows the
// level actually loaded, so a won level keeps its sky while its popup is open, even though the
// controller's number has already moved on to the next level.
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "game/foundation/object_switch.h"

namespace game {

class Level;

class SceneryTheme final : public eng::Component {
 public:
  ObjectList themes;        // one root per theme, first episode first
  int levelsPerTheme = 20;  // an episode of the level list

  // The index in `themes` for a level number: numbers below 1 count as level 1, and levels past
  // the last episode keep the last theme.
  static int ThemeFor(int levelId, int levelsPerTheme, int themeCount);

  void Update() override;

  static void Describe(eng::Fields<SceneryTheme>& f);

 private:
  void Show(int levelId);

  bool m_shown = false;
  eng::Handle<Level> m_level;  // the level in play when the theme was last chosen
  int m_levelId = 0;           // the number it was chosen for
};

}  // namespace game
