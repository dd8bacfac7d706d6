#pragma once
// A sound (WAV or OGG), loaded by name from assets/Sounds/. Decoded on first use: a scene names
// every music track it might play, and decoding them all would hold up start-up. OGG clips are
// music: a source plays them streamed from the file (SDL_mixer's one music stream), as a track
// decoded whole is megabytes of samples and tens of milliseconds of work.
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/core/fields.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace eng {

class AudioClip final : public Asset {
 public:
  static constexpr std::string_view kFileExtensions[] = {".wav", ".ogg"};
  ~AudioClip() override;
  // "Sounds/shoot" or "shoot" (looked up under Sounds/); null with an error line when missing.
  static std::shared_ptr<AudioClip> LoadAsset(std::string_view name);
  static std::shared_ptr<AudioClip> LoadFromFile(const std::filesystem::path& path);

  // Seconds of sound; 0 when the file cannot be decoded.
  float length() const;
  // The mixer's chunk; null when the file cannot be decoded (logged once).
  Mix_Chunk* chunk() const;
  // Music: played through music(), not chunk().
  bool streamed() const;
  // The mixer's stream of the file; null when it cannot be opened (logged once).
  Mix_Music* music() const;

 private:
  void Decode() const;

  std::filesystem::path m_path;
  mutable Mix_Chunk* m_chunk = nullptr;
  mutable Mix_Music* m_music = nullptr;
  mutable bool m_opened = false;  // music() was asked for
  mutable float m_length = 0;
  mutable bool m_decoded = false;
};

}  // namespace eng
