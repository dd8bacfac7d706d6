#pragma once
#include <string_view>

namespace game {

// The names of the events sent through EventDispacher. "On_Highlight" goes through the
// one-argument table (the touched scene object); every other one through the plain table.
struct EventName {
  static constexpr std::string_view On_Skin_Changed = "On_Skin_Changed";
  static constexpr std::string_view On_Hat_Changed = "On_Hat_Changed";
  static constexpr std::string_view On_Line_Changed = "On_Line_Changed";
  static constexpr std::string_view On_Highlight = "On_Highlight";
  static constexpr std::string_view On_Normalize = "On_Normalize";
  static constexpr std::string_view On_PauseMove = "On_PauseMove";
  static constexpr std::string_view On_ResumeMove = "On_ResumeMove";
  static constexpr std::string_view GameFinish = "GameFinish";
};

}  // namespace game
