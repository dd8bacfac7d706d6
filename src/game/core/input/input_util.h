#pragma once

namespace game {

class InputUtil {
 public:
  // Whether a user-interface element lies under the pointer, so a press on a button starts no aim.
  static bool CheckTouchUI();
};

}  // namespace game
