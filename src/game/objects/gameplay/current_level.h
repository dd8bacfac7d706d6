#pragma once
// The level in play as level objects see it: the game controller's currentLevel.
#include <string_view>

namespace game {

class Level;

// The tag of the character's collider, which traps and show/hide behaviours compare with.
inline constexpr std::string_view kCharactorTag = "Charactor";

// Null without a game controller or without a level in play.
Level* CurrentLevel();
// The level in play has been won or lost; false when there is none.
bool CurrentLevelFinished();

}  // namespace game
