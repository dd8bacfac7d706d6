/*
 * Keeps one process-wide function in a local static and asks it anew each time, giving 0 seconds
 * while it answers true.
 */
#include "engine/tween/motion.h"

#include <utility>

namespace eng {
namespace {

std::function<bool()>& Source() {
  static std::function<bool()> source;
  return source;
}

}  // namespace

void Motion::SetReducedSource(std::function<bool()> source) { Source() = std::move(source); }

bool Motion::Reduced() { return Source() && Source()(); }

float Motion::Seconds(float seconds) { return Reduced() ? 0.0f : seconds; }

}  // namespace eng
