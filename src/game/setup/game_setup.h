#pragma once
// What the program runs: the component list of the game and the first scene.
#include <cstdint>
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
  int checkLevel = 0;          // > 0: check this level only
  bool watch = false;          // with `level`: reload it and check it again whenever its files change
  int solveLevel = 0;          // > 0: search this level for its shortest win
  bool solveLevels = false;    // search every level
  int soak = 0;                // > 0: this many level attempts of the random-shot soak
  bool markdown = false;       // the solver's report as a Markdown table
  std::string solutionsDir{};  // where the solver writes its winning replays; empty: the cache folder
  float startAfter = 0;        // the solver releases no shot before this many seconds of play
  int jobs = 1;                // worker processes of the checker and the solver
  DesktopServicesOptions services{};
};

void RegisterGameComponents(eng::ComponentRegistry& registry);
// Fills the scene the program starts with; false when it cannot be made.
bool SetUpGame(eng::Scene& scene, const GameOptions& options);
// The level checker's run over every level or options.checkLevel: one line per level and a
// summary; 0 only when every level checked passes.
int RunLevelChecker(std::ostream& out, const GameOptions& options);
// The soak's run of `attempts` level attempts; 0 unless a level cannot be made.
int RunSoak(std::ostream& out, int attempts, uint64_t seed);
// The solver's run over one level or all; 0 only when every level searched can be won.
int RunLevelSolver(std::ostream& out, const GameOptions& options);

}  // namespace game
