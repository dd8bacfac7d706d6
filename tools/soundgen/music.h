// The game's music: four short loops written as notes for a few simple instruments.
#pragma once

#include <string>
#include <vector>

namespace game::soundgen {

inline constexpr double kMusicPeakDb = -12.0;  // quiet enough that effects stay clear over it

struct Track {
  std::string name;  // file name without extension, e.g. "gameplay1"
  int bpm = 0;
  std::vector<double> samples;  // one whole loop: its last sample leads straight into its first
};

std::vector<Track> MakeMusic();

}  // namespace game::soundgen
