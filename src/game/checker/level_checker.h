#pragma once
// The level checker: plays every level template headless, following its hint steps to the win,
// and makes sure a shot into nothing loses. `grapple --check-levels` runs it.
//
// The component types must be registered in eng::ComponentRegistry::Global() first, as the
// program does at start-up. Each play has a scene of its own and resets the game clock and the
// pointer, so run it outside the program's frame loop; nothing is stored.
#include <iosfwd>
#include <string>
#include <vector>

namespace game {

struct LevelReport {
  int id = 0;
  bool passed = false;
  float winSeconds = 0;  // game time from the load to the win
  int tries = 0;         // plays it took to find the timing of every step
  std::string failure;   // why it did not pass; empty when it did

  // "Level3: ok (win in 4.2 s, miss lost)", or "Level3: FAILED: <failure>".
  std::string Line() const;
};

// The numbers N of the "Levels/Level<N>" templates among the resources, ascending.
std::vector<int> LevelTemplateIds();

// Loads level `id` with no error line, plays its hint steps to the win (retrying a step later
// when a trap or a timing lost it), then plays a shot into nothing and expects the loss.
LevelReport CheckLevel(int id);

// Checks every level template on `workers` processes, writes one line per level in number
// order and a summary line last; the exit status is 0 only when every level passed.
int CheckLevels(std::ostream& out, int workers = 1);
// The same over the levels `ids`, in the order given.
int CheckLevels(std::ostream& out, const std::vector<int>& ids, int workers);

}  // namespace game
