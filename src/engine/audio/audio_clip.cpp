/*
 * Holds a sound's path and opens the file only when its length, chunk or stream is first asked
 * for. OGG files go through music(), others through Decode(), and each path remembers that it has
 * been tried. The getters are const, so what they load is kept in mutable fields.
 */
#include "engine/audio/audio_clip.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include <algorithm>

#include "engine/audio/audio_device.h"
#include "engine/content/resources.h"
#include "engine/core/log.h"

namespace eng {
namespace {

// Seconds of a decoded chunk in the mixer's output format.
float ChunkSeconds(const Mix_Chunk& chunk) {
  // Bytes divided by bytes per second: at 44100 Hz, 16-bit stereo, a second is 176400 bytes, so
  // 352800 bytes last 2 seconds.
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (!Mix_QuerySpec(&frequency, &format, &channels) || frequency <= 0 || channels <= 0) return 0;
  int bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
  return static_cast<float>(chunk.alen) / static_cast<float>(frequency * channels * bytesPerSample);
}

}  // namespace

AudioClip::~AudioClip() {
  if (m_chunk) Mix_FreeChunk(m_chunk);
  if (m_music) Mix_FreeMusic(m_music);  // stops it first if it plays
}

std::shared_ptr<AudioClip> AudioClip::LoadAsset(std::string_view name) {
  // The prefix is cut and put back, so both spellings ask Resources for the same name.
  std::string_view base = name.starts_with("Sounds/") ? name.substr(7) : name;
  auto clip = Resources::Load<AudioClip>("Sounds/" + std::string(base));
  if (!clip) Log::Error(fmt::format("audio: no clip \"{}\"", name));
  return clip;
}

// Does not touch the file: a missing one shows up at first use.
std::shared_ptr<AudioClip> AudioClip::LoadFromFile(const std::filesystem::path& path) {
  auto clip = std::make_shared<AudioClip>();
  clip->m_path = path;
  return clip;
}

float AudioClip::length() const {
  if (streamed()) {
    // Mix_MusicDuration gives -1 when it fails, which the max turns into 0.
    Mix_Music* stream = music();
    return stream ? static_cast<float>(std::max(0.0, Mix_MusicDuration(stream))) : 0;
  }
  Decode();
  return m_length;
}

bool AudioClip::streamed() const { return m_path.extension() == ".ogg"; }

Mix_Music* AudioClip::music() const {
  if (m_opened) return m_music;
  // Set before loading, so a failed file is neither tried nor logged again.
  m_opened = true;
  AudioDevice::Init(true);
  m_music = Mix_LoadMUS(m_path.c_str());
  if (!m_music) Log::Error(fmt::format("audio: cannot load \"{}\": {}", m_path.string(), Mix_GetError()));
  return m_music;
}

Mix_Chunk* AudioClip::chunk() const {
  Decode();
  return m_chunk;
}

void AudioClip::Decode() const {
  if (m_decoded) return;
  m_decoded = true;
  AudioDevice::Init(true);  // tools and tests use clips without a program around them: decode silently
  m_chunk = Mix_LoadWAV(m_path.c_str());
  if (!m_chunk) {
    Log::Error(fmt::format("audio: cannot load \"{}\": {}", m_path.string(), Mix_GetError()));
    return;
  }
  m_length = ChunkSeconds(*m_chunk);
}

}  // namespace eng
