#pragma once
// A sound (WAV or OGG), loaded by name from assets/Sounds/. Decoded on first use: a scene names
// every music track it might play, and decoding them all would hold up start-up.
#include <filesystem>
#include <future>
#include <memory>
#include <string>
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
  // The mixer's chunk; null when the file cannot be decoded (logged once). Waits for a decode
  // under way.
  Mix_Chunk* chunk() const;
  // Starts decoding on a worker thread unless it is decoded or under way: a music track takes
  // tens of milliseconds, which the first frame need not wait for.
  void DecodeAhead() const;
  // Decoded: chunk() and length() answer at once.
  bool ready() const;

 private:
  struct Decoded {
    Mix_Chunk* chunk = nullptr;
    std::string error;  // the mixer's, when chunk is null
  };
  static Decoded Load(const std::filesystem::path& path);
  void Decode() const;

  std::filesystem::path m_path;
  mutable std::future<Decoded> m_decoding;
  mutable Mix_Chunk* m_chunk = nullptr;
  mutable float m_length = 0;
  mutable bool m_decoded = false;
};

}  // namespace eng
