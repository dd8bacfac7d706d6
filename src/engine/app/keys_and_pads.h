#pragma once
// Keys and game controllers in the game's terms: Esc or Back, P and M go out as AppActions; the
// arrows, A/D, Shift, Space, Enter and Tab, and a pad's d-pad, A, right shoulder and left stick
// become Input controls; the pad's B is Back and its Start is Pause. Pads are opened as SDL
// reports them plugged in (also those present at start) and closed when they go.
#include <SDL.h>

#include <vector>

namespace eng {

class KeysAndPads {
 public:
  KeysAndPads() = default;
  ~KeysAndPads();
  KeysAndPads(const KeysAndPads&) = delete;
  KeysAndPads& operator=(const KeysAndPads&) = delete;

  // Takes key and game-controller events; false for any other event.
  bool Handle(const SDL_Event& e);
  int PadCount() const { return static_cast<int>(m_pads.size()); }

 private:
  void HandleKey(const SDL_KeyboardEvent& key);
  void HandleButton(const SDL_ControllerButtonEvent& button);
  void HandleAxis(const SDL_ControllerAxisEvent& axis);
  void Plugged(int deviceIndex);
  void Unplugged(SDL_JoystickID id);

  std::vector<SDL_GameController*> m_pads;
};

}  // namespace eng
