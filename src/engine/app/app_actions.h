#pragma once
// What the desktop asks of the game: keys (Esc or Back, P, M, F3) and the window losing or regaining
// the player's attention. The program turns window events into these; the game installs the one
// handler that acts on them, so the engine never needs to know the game's screens.
#include <functional>

namespace eng {

enum class AppAction {
  Back,    // Esc or the Back key: close the top popup, go back a screen, or ask to quit
  Pause,   // P: pause or resume
  Mute,    // M: sound and music off, or back on
  AuthorOverlay,  // F3: the level author's overlay on or off
  Suspend,  // the window lost focus or was minimised
  Resume,   // it has the focus again
};

using AppActionHandler = std::function<void(AppAction)>;

// The game's handler; an empty one drops the actions.
void SetAppActionHandler(AppActionHandler handler);
void SendAppAction(AppAction action);

}  // namespace eng
