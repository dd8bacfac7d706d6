/*
 * Finds the audio source on its own object at Start and plays it for a win while the sound switch
 * is on.
 */
#include "game/sound/level_sound.h"

#include "engine/core/game_object.h"
#include "game/sound/sound_manager.h"

namespace game {

void LevelSound::Start() { audioSource = GetComponent<eng::AudioSource>(); }

void LevelSound::PlayWinSound() {
  SoundManager* sound = SoundManager::instance.Get();
  if (!sound || !sound->soundEnable) return;
  if (eng::AudioSource* source = audioSource.Get()) source->Play();
}

}  // namespace game
