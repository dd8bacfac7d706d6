#include "engine/core/random.h"

#include <random>

namespace eng {
namespace {
std::mt19937_64& Generator() {
  static std::mt19937_64 generator(0x6772617070ULL);
  return generator;
}
}  // namespace

void Random::InitState(uint64_t seed) { Generator().seed(seed); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Plain modulo: the bias over a 64-bit draw is far below anything a game can notice.
  return static_cast<int>(min + static_cast<int64_t>(Generator()() % span));
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

float Random::value() {
  // 24 bits of the draw over 2^24 - 1, so both 0 and 1 can come out.
  return static_cast<float>(Generator()() >> 40) / static_cast<float>((1u << 24) - 1);
}

}  // namespace eng
