#pragma once
// Plays its clip through the sound manager every time its object is enabled.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace game {

class PlayAudioClip final : public eng::Component {
 public:
  std::shared_ptr<eng::AudioClip> audioClip;

  void OnEnable() override;

  static void Describe(eng::Fields<PlayAudioClip>& f);
};

}  // namespace game
