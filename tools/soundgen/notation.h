// Text notation for notes, used by the music and by effects that play tunes.
//   "C5:4 E5 G5:2 .:2 C4+E4+G4:16"
// A token is a pitch, a chord of pitches joined by '+', or '.' for a rest, then an optional
// ":steps" length; a token without one keeps the length of the token before it. A step is a
// sixteenth note; '|' is a bar line, and a bar that does not add up to a whole bar is an error.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game::soundgen {

inline constexpr int kStepsPerBar = 16;  // 4/4 in sixteenths

struct Event {
  int start = 0;                     // in steps
  int length = 0;                    // in steps
  std::vector<std::string> pitches;  // empty for a rest
};

// Throws std::invalid_argument on a malformed token or a bar of the wrong length.
std::vector<Event> ParseEvents(std::string_view text);
int TotalSteps(const std::vector<Event>& events);

// "C4" = 60, "F#3" = 54, "Bb2" = 46; throws std::invalid_argument on anything else.
int NoteNumber(std::string_view name);

}  // namespace game::soundgen
