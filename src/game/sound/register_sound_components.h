#pragma once
#include "engine/core/component_type.h"

namespace game {

// Adds SoundManager, PlayAudioClip and LevelSound.
void RegisterSoundComponents(eng::ComponentRegistry& registry);

}  // namespace game
