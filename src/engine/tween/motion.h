#pragma once
// Reduced motion: one switch for the moves, scales and turns that only decorate (a popup popping
// in, the settings group unfolding, the pager's glide, the finished level flying to its frame).
// While it is on they take no time: the value jumps to its end on the tween's first frame, after
// any delay. Fades are not motion and always run. Gameplay never asks: its timing is the level's.
#include <functional>

namespace eng {

class Motion {
 public:
  // Where the switch is kept; asked at every decorative tween, so a change shows at the next one.
  // Unset (or empty): motion is never reduced.
  static void SetReducedSource(std::function<bool()> source);
  static bool Reduced();
  // The duration a decorative tween runs for: `seconds`, or 0 while motion is reduced.
  static float Seconds(float seconds);
};

}  // namespace eng
