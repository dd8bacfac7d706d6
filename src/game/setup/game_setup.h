#pragma once
// What the program runs: the component list of the game and the first scene.
namespace eng {
class ComponentRegistry;
class Scene;
}  // namespace eng

namespace game {

struct GameOptions {
  int level = 0;  // > 0: start straight in this level
};

void RegisterGameComponents(eng::ComponentRegistry& registry);
// Fills the scene the program starts with; false when it cannot be made.
bool SetUpGame(eng::Scene& scene, const GameOptions& options);

}  // namespace game
