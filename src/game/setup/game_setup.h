#pragma once
// What the program runs: the component list of the game and the first scene.
#include <iosfwd>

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
  DesktopServicesOptions services;
};

void RegisterGameComponents(eng::ComponentRegistry& registry);
// Fills the scene the program starts with; false when it cannot be made.
bool SetUpGame(eng::Scene& scene, const GameOptions& options);
// The level checker's run: one line per level and a summary; 0 only when every level passes.
int RunLevelChecker(std::ostream& out);

}  // namespace game
