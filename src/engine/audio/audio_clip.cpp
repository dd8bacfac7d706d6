#include "engine/audio/audio_clip.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include "engine/audio/audio_device.h"
#include "engine/content/resources.h"
#include "engine/core/log.h"

namespace eng {
namespace {

// Seconds of a decoded chunk in the mixer's output format.
float ChunkSeconds(const Mix_Chunk& chunk) {
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (!Mix_QuerySpec(&frequency, &format, &channels) || frequency <= 0 || channels <= 0) return 0;
  int bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
  return static_cast<float>(chunk.alen) / static_cast<float>(frequency * channels * bytesPerSample);
}

}  // namespace

AudioClip::~AudioClip() {
  if (m_decoding.valid()) Decode();
  if (m_chunk) Mix_FreeChunk(m_chunk);
}

std::shared_ptr<AudioClip> AudioClip::LoadAsset(std::string_view name) {
  std::string_view base = name.starts_with("Sounds/") ? name.substr(7) : name;
  auto clip = Resources::Load<AudioClip>("Sounds/" + std::string(base));
  if (!clip) Log::Error(fmt::format("audio: no clip \"{}\"", name));
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadFromFile(const std::filesystem::path& path) {
  auto clip = std::make_shared<AudioClip>();
  clip->m_path = path;
  return clip;
}

float AudioClip::length() const {
  Decode();
  return m_length;
}

Mix_Chunk* AudioClip::chunk() const {
  Decode();
  return m_chunk;
}

AudioClip::Decoded AudioClip::Load(const std::filesystem::path& path) {
  Decoded out;
  out.chunk = Mix_LoadWAV(path.c_str());
  if (!out.chunk) out.error = Mix_GetError();  // the thread's own: read it on the thread that failed
  return out;
}

void AudioClip::DecodeAhead() const {
  if (m_decoded || m_decoding.valid()) return;
  AudioDevice::Init(true);  // before the worker: the mixer's format is what it converts to
  m_decoding = std::async(std::launch::async, &AudioClip::Load, m_path);
}

bool AudioClip::ready() const {
  return m_decoded || (m_decoding.valid() && m_decoding.wait_for(std::chrono::seconds(0)) == std::future_status::ready);
}

void AudioClip::Decode() const {
  if (m_decoded) return;
  m_decoded = true;
  Decoded decoded;
  if (m_decoding.valid()) {
    decoded = m_decoding.get();
  } else {
    AudioDevice::Init(true);  // tools and tests use clips without a program around them: decode silently
    decoded = Load(m_path);
  }
  m_chunk = decoded.chunk;
  if (!m_chunk) {
    Log::Error(fmt::format("audio: cannot load \"{}\": {}", m_path.string(), decoded.error));
    return;
  }
  m_length = ChunkSeconds(*m_chunk);
}

}  // namespace eng
