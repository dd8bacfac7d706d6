#include "engine/tween/ease.h"

namespace eng {

float Evaluate(Ease ease, float t) {
  constexpr float s = kBackOvershoot;
  const float u = t - 1;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - u * u;
    case Ease::InBack:
      return t * t * ((s + 1) * t - s);
    case Ease::OutBack:
      return u * u * ((s + 1) * u + s) + 1;
    case Ease::OutCubic:
      return u * u * u + 1;
  }
  return t;  // a value outside the enum (from a numeric template entry): as Linear
}

}  // namespace eng
