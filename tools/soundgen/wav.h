// 16-bit PCM WAV files at kSampleRate, the format the game loads for its effects.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace game::soundgen {

// Mono, samples clamped to [-1, 1] and rounded to 16 bits.
std::vector<std::uint8_t> EncodeWav(const std::vector<double>& samples);

// Reads any 16-bit PCM WAV, averaging the channels to one; throws std::runtime_error on a file
// of another kind.
std::vector<double> DecodeWav(const std::vector<std::uint8_t>& bytes);

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path);

}  // namespace game::soundgen
