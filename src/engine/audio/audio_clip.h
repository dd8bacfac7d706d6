#pragma once
// A decoded sound (WAV or OGG), loaded by name from assets/Sounds/.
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

  // Seconds of sound.
  float length() const { return m_length; }
  // The mixer's chunk; null when the device could not decode (silent runs still know lengths).
  Mix_Chunk* chunk() const { return m_chunk; }

 private:
  Mix_Chunk* m_chunk = nullptr;
  float m_length = 0;
};

}  // namespace eng
