/*
 * Converts between mono sample vectors and 16-bit PCM WAV bytes, and moves such bytes to and from
 * disk. Encoding appends a fixed 44-byte header and then the samples to one growing buffer, so the
 * order of the calls is the file layout. Decoding walks the chunks by offset and returns at the
 * first data chunk, which must follow a fmt chunk. Bad input ends in std::runtime_error.
 */
#include "wav.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

#include "synth.h"

namespace game::soundgen {
namespace {

constexpr double kFullScale = 32767.0;

void PutTag(std::vector<std::uint8_t>& out, std::string_view tag) {
  for (char c : tag) out.push_back(static_cast<std::uint8_t>(c));
}

// Emits the low bytes first and drops the rest, so a negative sample cast to unsigned keeps its
// two's complement form: -32767 in 2 bytes becomes 01 80.
void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint32_t GetLe(const std::vector<std::uint8_t>& in, std::size_t at, int bytes) {
  if (at + bytes > in.size()) throw std::runtime_error("wav: truncated file");
  std::uint32_t value = 0;
  // Widening before the shift keeps a top byte of 0x80 or more out of the sign bit of int.
  for (int i = 0; i < bytes; ++i) value |= std::uint32_t{in[at + i]} << (8 * i);
  return value;
}

// A tag that would run past the end is a mismatch, not an error.
bool TagAt(const std::vector<std::uint8_t>& in, std::size_t at, std::string_view tag) {
  return at + tag.size() <= in.size() && std::equal(tag.begin(), tag.end(), in.begin() + at);
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(const std::vector<double>& samples) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own 8 bytes of tag and size, hence 44 - 8 = 36.
  PutLe(out, 36 + dataBytes, 4);
  PutTag(out, "WAVEfmt ");
  PutLe(out, 16, 4);  // fmt chunk size
  PutLe(out, 1, 2);   // PCM
  PutLe(out, 1, 2);   // mono
  PutLe(out, kSampleRate, 4);
  PutLe(out, kSampleRate * 2, 4);  // bytes per second
  PutLe(out, 2, 2);                // bytes per frame
  PutLe(out, 16, 2);               // bits per sample
  PutTag(out, "data");
  PutLe(out, dataBytes, 4);
  for (double x : samples) {
    const long value = std::lround(std::clamp(x, -1.0, 1.0) * kFullScale);
    PutLe(out, static_cast<std::uint32_t>(value), 2);
  }
  return out;
}

std::vector<double> DecodeWav(const std::vector<std::uint8_t>& bytes) {
  if (!TagAt(bytes, 0, "RIFF") || !TagAt(bytes, 8, "WAVE")) {
    throw std::runtime_error("wav: not a RIFF WAVE file");
  }
  // Zero means no fmt chunk has been seen; a fmt chunk with zero channels is refused, which also
  // keeps the divisions below valid.
  std::uint32_t channels = 0;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::uint32_t size = GetLe(bytes, at + 4, 4);
    const std::size_t body = at + 8;
    if (TagAt(bytes, at, "fmt ")) {
      channels = GetLe(bytes, body + 2, 2);
      if (GetLe(bytes, body, 2) != 1 || GetLe(bytes, body + 14, 2) != 16 || channels == 0) {
        throw std::runtime_error("wav: only 16-bit PCM is read");
      }
    } else if (TagAt(bytes, at, "data")) {
      if (channels == 0) throw std::runtime_error("wav: data before fmt");
      // A size beyond the end of the file is cut to the bytes present, and a partial last frame is
      // dropped.
      const std::size_t frames = std::min<std::size_t>(size, bytes.size() - body) / (2 * channels);
      std::vector<double> samples(frames, 0.0);
      for (std::size_t i = 0; i < frames; ++i) {
        for (std::uint32_t c = 0; c < channels; ++c) {
          const auto raw =
              static_cast<std::int16_t>(GetLe(bytes, body + 2 * (i * channels + c), 2));
          samples[i] += raw / kFullScale / channels;
        }
      }
      return samples;
    }
    // Chunks are padded to even length: a size of 5 advances 6 bytes past the body.
    at = body + size + (size & 1);
  }
  throw std::runtime_error("wav: no data chunk");
}

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // A failed open also lands here, since it leaves the stream in a failed state.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace game::soundgen
