#pragma once
// What the program runs: the component list of the game and the first scene.
#include <iosfwd>
#include <string>

#include "game/services/desktop/install_desktop_services.h"

namespace eng {
class ComponentRegistry;
class Scene;
}  // namespace eng

namespace game {

struct GameOptions {
  int level = 0;               // > 0: start in this level, with the screens around it
  int levelWithoutScreens = 0; // > 0: only the play field of this level (thumbnails, looks)
  bool checkLevels = false;
  int solveLevel = 0;          // > 0: search this level for its shortest win
  bool solveLevels = false;    // search every level
  bool markdown = false;       // the solver's report as a Markdown table
  std::string solutionsDir{};  // where the solver writes its winning replays; empty: the cache folder
  float startAfter = 0;        // the solver releases no shot before this many seconds of play
  int jobs = 1;                // worker processes of the checker and the solver
  DesktopServicesOptions services;
};

void RegisterGameComponents(eng::ComponentRegistry& registry);
// Fills the scene the program starts with; false when it cannot be made.
bool SetUpGame(eng::Scene& scene, const GameOptions& options);
// The level checker's run: one line per level and a summary; 0 only when every level passes.
int RunLevelChecker(std::ostream& out, int jobs);
// The solver's run over one level or all; 0 only when every level searched can be won.
int RunLevelSolver(std::ostream& out, const GameOptions& options);

}  // namespace game
