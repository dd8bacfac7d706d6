#pragma once
// A sound (WAV or OGG), loaded by name from assets/Sounds/. Decoded on first use: a scene names
// every music track it might play, and decoding them all would hold up start-up.
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/core/fields.h"

struct Mix_Chunk;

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

 private:
  void Decode() const;

  std::filesystem::path m_path;
  mutable Mix_Chunk* m_chunk = nullptr;
  mutable float m_length = 0;
  mutable bool m_decoded = false;
};

}  // namespace eng
