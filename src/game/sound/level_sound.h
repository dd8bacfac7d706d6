#pragma once
// A level's own win sound: the playback source on the same scene object, clip and settings
// authored there. The level plays it when it is won.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"

namespace game {

class LevelSound final : public eng::Component {
 public:
  eng::Handle<eng::AudioSource> audioSource;  // found on the own object at Start

  // Restarts the source from the beginning (not a one-shot) when the sound switch is on.
  void PlayWinSound();

  void Start() override;
};

}  // namespace game
