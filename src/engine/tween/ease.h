#pragma once
// Easing curves: progress 0..1 in, eased progress out. The back curves leave 0..1 on the way
// (InBack dips below 0 first, OutBack overshoots 1), by the standard overshoot 1.70158.
#include <string_view>
#include <utility>

#include "engine/core/enum_names.h"

namespace eng {

enum class Ease { Linear, InQuad, OutQuad, InBack, OutBack, OutCubic };

inline constexpr float kBackOvershoot = 1.70158f;

float Evaluate(Ease ease, float t);

template <>
struct EnumMembers<Ease> {
  static constexpr std::pair<Ease, std::string_view> kList[] = {
      {Ease::Linear, "Linear"}, {Ease::InQuad, "InQuad"},   {Ease::OutQuad, "OutQuad"},
      {Ease::InBack, "InBack"}, {Ease::OutBack, "OutBack"}, {Ease::OutCubic, "OutCubic"}};
};

}  // namespace eng
