#pragma once
// A playback source on a scene object: one clip at a time through Play (looping or not) and any
// number of overlapping one-shots. State is kept on the unscaled game clock, so a silent run
// answers isPlaying the same way a real device would.
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace eng {

class AudioSource final : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  bool playOnAwake = false;
  bool mute = false;

  struct OneShot {
    std::shared_ptr<AudioClip> clip;
    float volumeScale;
    float endTime;  // unscaled seconds
  };

  void Play();
  void Stop();
  bool isPlaying() const;
  // Plays on top of whatever plays, at volume × volumeScale.
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);
  // One-shots still sounding (for tests and the state dump).
  std::vector<OneShot> ActiveOneShots() const;
  float volume() const { return m_volume; }
  // Takes effect at once on what is playing, one-shots included.
  void SetVolume(float volume);

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Describe(Fields<AudioSource>& f);

 private:
  void ApplyVolume();
  void StopStream();
  float m_volume = 1;
  int m_channel = -1;
  bool m_playing = false;
  float m_startTime = 0;
  std::vector<OneShot> m_oneShots;
};

}  // namespace eng
