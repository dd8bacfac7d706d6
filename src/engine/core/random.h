#pragma once
// The one shared random generator of the game, seedable for replays and tests.
#include <cstdint>

namespace eng {

class Random {
 public:
  static void InitState(uint64_t seed);
  // An integer in [min, max): the top is excluded; max <= min gives min.
  static int Range(int min, int max);
  // A float in [min, max]: both ends included.
  static float Range(float min, float max);
  // A float in [0, 1].
  static float value();
};

}  // namespace eng
