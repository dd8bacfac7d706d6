#pragma once
// An axis choice, authored by member name on link targets and movers.
#include <string_view>
#include <utility>

#include "engine/core/enum_names.h"

namespace game {

enum class ChangeDirection { X = 0, Y = 1 };

}  // namespace game

template <>
struct eng::EnumMembers<game::ChangeDirection> {
  static constexpr std::pair<game::ChangeDirection, std::string_view> kList[] = {
      {game::ChangeDirection::X, "X"}, {game::ChangeDirection::Y, "Y"}};
};
