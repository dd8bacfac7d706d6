/*
 * Hands the clip to the live sound manager on each enable; without a live manager, the enable is
 * silent.
 */
#include "game/sound/play_audio_clip.h"

#include "game/sound/sound_manager.h"

namespace game {

void PlayAudioClip::OnEnable() {
  if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayAudioClip(audioClip);
}

void PlayAudioClip::Describe(eng::Fields<PlayAudioClip>& f) {
  f.Field("audioClip", &PlayAudioClip::audioClip);
}

}  // namespace game
