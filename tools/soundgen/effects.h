// The game's short sound effects: UI taps, the grappling hand, fireworks, the result dialogs and
// the level objects. Each is built from a few voices and levelled to its own soft peak.
#pragma once

#include <string>
#include <vector>

namespace game::soundgen {

struct Effect {
  std::string path;  // WAV path under the sounds folder, e.g. "DialogWin/win1.wav"
  std::vector<double> samples;
};

std::vector<Effect> MakeEffects();

}  // namespace game::soundgen
