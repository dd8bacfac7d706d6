/*
 * Turns note text into events that follow one another without gaps, and pitch names into note
 * numbers. ParseEvents carries two running values from token to token, the next start step and the
 * last length, and stores chord pitches as plain text. NoteNumber reads those names separately, so
 * a wrong pitch name is reported only there.
 */
#include "notation.h"

#include <charconv>
#include <sstream>
#include <stdexcept>

namespace game::soundgen {
namespace {

int ParseInt(std::string_view text, std::string_view token) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so the end check also rejects trailing
  // text such as "4x"; a number too big for int sets the error.
  if (error != std::errc() || end != text.data() + text.size()) {
    throw std::invalid_argument("bad number in note token \"" + std::string(token) + "\"");
  }
  return value;
}

std::vector<std::string> SplitChord(std::string_view name) {
  std::vector<std::string> pitches;
  for (std::size_t from = 0;;) {
    const std::size_t plus = name.find('+', from);
    // On the last piece plus is npos, and substr cuts the oversized count down to what is left.
    pitches.emplace_back(name.substr(from, plus - from));
    if (plus == std::string_view::npos) return pitches;
    from = plus + 1;
  }
}

}  // namespace

std::vector<Event> ParseEvents(std::string_view text) {
  std::vector<Event> events;
  std::istringstream in{std::string(text)};
  int length = 4;
  int start = 0;
  for (std::string token; in >> token;) {
    if (token == "|") {
      if (start % kStepsPerBar != 0) {
        throw std::invalid_argument("bar ending at step " + std::to_string(start) +
                                    " is not a whole bar");
      }
      continue;
    }
    const std::string_view view(token);
    const std::size_t colon = view.find(':');
    const std::string_view name = view.substr(0, colon);
    if (colon != std::string_view::npos) length = ParseInt(view.substr(colon + 1), view);
    if (name.empty() || length <= 0) {
      throw std::invalid_argument("bad note token \"" + token + "\"");
    }
    Event event{.start = start, .length = length, .pitches = {}};
    if (name != ".") event.pitches = SplitChord(name);
    events.push_back(std::move(event));
    start += length;
  }
  return events;
}

int TotalSteps(const std::vector<Event>& events) {
  return events.empty() ? 0 : events.back().start + events.back().length;
}

int NoteNumber(std::string_view name) {
  static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  // The size check lets the code below read octave[0]; a bare "C#" passes here and fails in
  // ParseInt on an empty octave.
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') {
    throw std::invalid_argument("bad note name \"" + std::string(name) + "\"");
  }
  int semitone = kSemitones[name[0] - 'A'];
  std::string_view octave = name.substr(1);
  if (octave[0] == '#' || octave[0] == 'b') {
    semitone += octave[0] == '#' ? 1 : -1;
    octave.remove_prefix(1);
  }
  // Octave -1 starts at 0, hence the + 1: Bb2 gives 12 * 3 + 10 = 46.
  return 12 * (ParseInt(octave, name) + 1) + semitone;
}

}  // namespace game::soundgen
