#pragma once
// The soak run: a bot that aims at random plays level after level headless, over every level
// template in turn, to show that long sessions neither crash nor leak nor grow.
// `grapple --soak N` runs it; under the sanitizer build LeakSanitizer reports at exit.
//
// Like the checker, it needs the component types registered and runs outside the frame loop.
#include <cstdint>
#include <iosfwd>

namespace game {

struct SoakFigures {
  int attempts = 0;
  int wins = 0;
  int losses = 0;
  int unfinished = 0;      // still in play when the attempt's time ran out
  int errorLines = 0;      // error lines logged during the attempts
  long rssAt100Kb = 0;     // resident memory after attempt 100 (0 when fewer were played)
  long rssEndKb = 0;       // after the last attempt
  long heapAt100Kb = 0;    // bytes the program holds on the heap, at the same two moments
  long heapEndKb = 0;
};

// Plays `attempts` levels (the templates in number order, then again from the first), each with
// random shots from a generator seeded with `seed`, writing the resident memory every 100
// attempts and a summary line. The exit status is 0 unless a level could not be made.
int Soak(std::ostream& out, int attempts, uint64_t seed);

}  // namespace game
