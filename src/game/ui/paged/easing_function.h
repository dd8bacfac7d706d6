#pragma once

namespace game {

class EasingFunction {
 public:
  // From `start` at `value` 0 to `end` at 1, fast first and settling; `value` past 1 overshoots.
  static float EaseOutCubic(float start, float end, float value) {
    const float t = value - 1;
    return start + (end - start) * (t * t * t + 1);
  }
};

}  // namespace game
