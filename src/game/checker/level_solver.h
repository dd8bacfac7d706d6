#pragma once
// The level solver: a headless search from a level's start over shots (an aim and a release
// time) and their sequences, to the win. `grapple --solve-level N` and `--solve-levels` run it.
//
// Only aims that end on a link target matter, so a shot is chosen by what it catches: rays cast
// over a fine sweep from the hand group the directions by the target they end on, and the
// middle of each target's widest interval stands for it. The release time is sampled in steps
// after the level takes a press when anything in its physics changes meanwhile (a level where
// nothing does gets only the first), and plays that arrive in a state reached before are not
// searched again. Every search node is a play replayed from the start
// (the plays are deterministic), so a found win is a list of pointer events that the program's
// --replay plays to the same win after a --level start.
//
// Like the checker, it needs the component types registered and runs outside the frame loop.
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/app/replay.h"

namespace game {

struct SolvedShot {
  std::string target;     // the link target it catches
  float angle = 0;        // aim in degrees from the hand, counterclockwise from +x
  float releaseTime = 0;  // seconds of game time from the start of the run (the replay's clock)
};

struct SolveReport {
  int id = 0;
  bool won = false;
  std::vector<SolvedShot> shots;        // the shortest win found
  int firstShots = 0;                   // distinct first shots that catch something
  int firstShotsThatWin = 0;            // of those, the ones that can still lead to a win
  float tightestWindow = 0;             // span of release times around the tightest shot that win
  bool windowCapped = false;            // the span reached the longest one measured
  int plays = 0;                        // plays the search took
  std::vector<eng::ReplayEvent> replay; // the shortest win as pointer events
  std::string replayFile;               // where the replay was written; empty when not

  // "Level3: won in 2 shots: 73.5° at 1.23 s (Ring), ...; first shots: 2 of 4 can win; ..."
  std::string Line() const;
  // "| 3 | 2 | 73.5° at 1.23 s, ... | 2 of 4 | 0.35 s |"
  std::string MarkdownRow() const;
};

// Searches level `id` (at most `maxShots` shots deep). With `startAfter`, no shot is released
// before that many seconds of play, as when a popup covers the level at its start.
SolveReport SolveLevel(int id, float startAfter = 0, int maxShots = 10);

// The header lines of the Markdown table MarkdownRow fills.
std::string MarkdownHeader();

// Solves each level of `ids` on `workers` processes and writes each win as a replay file
// "Level<N>.jsonl" in `solutionsDir`; one line (or table row) per level in order and a summary.
// The exit status is 0 only when every level can be won and every replay was written.
int SolveLevels(std::ostream& out, const std::vector<int>& ids, int workers, bool markdown,
                const std::filesystem::path& solutionsDir, float startAfter = 0);

}  // namespace game
