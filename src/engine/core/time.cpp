/*
 * Keeps one process-wide clock that Advance moves forward a frame at a time and the getters read.
 * Scaled and unscaled time accumulate side by side. The wall clock is separate: neither Advance
 * nor the scale affects it.
 */
#include "engine/core/time.h"

#include <chrono>

namespace eng {
namespace {

struct Clock {
  float delta = 0, time = 0, scale = 1, unscaledDelta = 0, unscaledTime = 0;
  int64_t frames = 0;
  std::function<double()> wall;
};

Clock& State() {
  static Clock clock;
  return clock;
}

}  // namespace

float Time::deltaTime() { return State().delta; }
float Time::time() { return State().time; }
float Time::timeScale() { return State().scale; }
// Negative scales become 0, so scaled time can stop but not run backwards.
void Time::SetTimeScale(float scale) { State().scale = scale < 0 ? 0 : scale; }
float Time::unscaledDeltaTime() { return State().unscaledDelta; }
float Time::unscaledTime() { return State().unscaledTime; }
int64_t Time::frameCount() { return State().frames; }

double Time::WallClock() {
  const Clock& c = State();
  if (c.wall) return c.wall();
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

void Time::SetWallClock(std::function<double()> clock) { State().wall = std::move(clock); }

void Time::Advance(float unscaledDelta) {
  Clock& c = State();
  c.unscaledDelta = unscaledDelta;
  c.unscaledTime += unscaledDelta;
  // The current scale covers the whole frame: 0.02 s at scale 0.5 adds 0.01 to time and 0.02 to
  // unscaledTime.
  c.delta = unscaledDelta * c.scale;
  c.time += c.delta;
  ++c.frames;
}

void Time::Reset() { State() = Clock{}; }

}  // namespace eng
