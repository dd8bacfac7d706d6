#pragma once
// Game time, advanced once per frame by Scene::Tick. Nothing in the game reads the system clock
// directly: the wall clock is injectable so tests and replays are repeatable.
#include <cstdint>
#include <functional>

namespace eng {

class Time {
 public:
  // Scaled by timeScale: what gameplay, sequences and tweens run on.
  static float deltaTime();
  static float time();
  static float timeScale();
  static void SetTimeScale(float scale);
  // Unaffected by timeScale.
  static float unscaledDeltaTime();
  static float unscaledTime();
  static int64_t frameCount();

  // Seconds since the Unix epoch; the system clock unless replaced.
  static double WallClock();
  static void SetWallClock(std::function<double()> clock);

  static void Advance(float unscaledDelta);
  // Back to time 0, scale 1 and the system clock (between tests).
  static void Reset();
};

}  // namespace eng
