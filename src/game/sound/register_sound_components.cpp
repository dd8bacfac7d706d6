/*
 * Adds the sound components, manager first, to the given registry in one chained call.
 */
#include "game/sound/register_sound_components.h"

#include "game/sound/level_sound.h"
#include "game/sound/play_audio_clip.h"
#include "game/sound/sound_manager.h"

namespace game {

void RegisterSoundComponents(eng::ComponentRegistry& registry) {
  registry.Add<SoundManager>().Add<PlayAudioClip>().Add<LevelSound>();
}

}  // namespace game
