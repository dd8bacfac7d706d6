/*
 * Plays a clip either on a mixer channel of its own or, for streamed clips, on the one music
 * stream that all sources share. What is playing is worked out from start times and clip lengths,
 * apart from the mixer, so it also holds when silent. g_streaming names the stream's current
 * owner, and a source halts the stream or sets its volume only while it is that owner.
 */
#include "engine/audio/audio_source.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_device.h"
#include "engine/core/time.h"

namespace eng {
namespace {
// Scales 0..1 to the mixer's 0..128: 0.5 becomes 64.
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
// The source whose clip the one music stream plays; null when none does.
const AudioSource* g_streaming = nullptr;
}  // namespace

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

void AudioSource::Play() {
  // The clock state is set before the silent check, as isPlaying reads nothing else.
  m_playing = clip != nullptr;
  m_startTime = Time::unscaledTime();
  if (!clip || AudioDevice::IsSilent()) return;
  if (clip->streamed()) {
    // The source may still be sounding an earlier, unstreamed clip on its channel.
    if (m_channel >= 0) Mix_HaltChannel(m_channel);
    if (!clip->music()) return;
    // The stream plays once for 1 and for 0 alike; -1 repeats it.
    if (Mix_PlayMusic(clip->music(), loop ? -1 : 1) != 0) return;
    g_streaming = this;
    ApplyVolume();
    return;
  }
  if (g_streaming == this) StopStream();
  if (!clip->chunk()) return;
  // Taken at the first need and kept through Stop until OnDestroy, so replaying reuses it.
  if (m_channel < 0) m_channel = AudioDevice::AllocateChannel();
  if (m_channel < 0) return;
  // Here the count is of extra repeats: 0 plays once, -1 repeats without end.
  Mix_PlayChannel(m_channel, clip->chunk(), loop ? -1 : 0);
  ApplyVolume();
}

void AudioSource::Stop() {
  m_playing = false;
  if (m_channel >= 0) Mix_HaltChannel(m_channel);
  if (g_streaming == this) StopStream();
}

void AudioSource::StopStream() {
  Mix_HaltMusic();
  g_streaming = nullptr;
}

// A 2 second clip started at 10 plays until just before 12; a looping one until Stop.
bool AudioSource::isPlaying() const {
  if (!m_playing || !clip) return false;
  return loop || Time::unscaledTime() - m_startTime < clip->length();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& shot, float volumeScale) {
  if (!shot) return;
  float now = Time::unscaledTime();
  // Finished entries are dropped here, on the next shot, so ActiveOneShots has to filter by time
  // again.
  std::erase_if(m_oneShots, [now](const OneShot& s) { return s.endTime <= now; });
  m_oneShots.push_back({shot, volumeScale, now + shot->length()});
  if (AudioDevice::IsSilent() || !shot->chunk() || mute) return;
  int channel = AudioDevice::FreeOneShotChannel();
  if (channel < 0) return;  // every one-shot channel busy: drop this one rather than cut another
  // Both volumes multiply: 0.5 × 0.5 gives 32 of 128.
  Mix_Volume(channel, MixVolume(m_volume * volumeScale));
  Mix_PlayChannel(channel, shot->chunk(), 0);
}

std::vector<AudioSource::OneShot> AudioSource::ActiveOneShots() const {
  std::vector<OneShot> out;
  float now = Time::unscaledTime();
  for (const OneShot& s : m_oneShots)
    if (s.endTime > now) out.push_back(s);
  return out;
}

void AudioSource::SetVolume(float volume) {
  m_volume = std::clamp(volume, 0.0f, 1.0f);
  ApplyVolume();
}

// Play calls this after starting, since a channel or the stream may still carry another volume. A
// change of `mute` is picked up here too.
void AudioSource::ApplyVolume() {
  if (m_channel >= 0) Mix_Volume(m_channel, mute ? 0 : MixVolume(m_volume));
  if (g_streaming == this) Mix_VolumeMusic(mute ? 0 : MixVolume(m_volume));
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  if (g_streaming == this) StopStream();
  // Also halts the channel; a source that never had one passes -1, which is ignored.
  AudioDevice::ReleaseChannel(m_channel);
  m_channel = -1;
}

void AudioSource::Describe(Fields<AudioSource>& f) {
  f.Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::m_volume)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("mute", &AudioSource::mute);
}

}  // namespace eng
