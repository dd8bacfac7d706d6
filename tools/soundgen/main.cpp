// soundgen: writes every sound effect of the game as WAV and every music loop as WAV for
// encoding, and prints the level of each; or, with --measure, prints the levels of WAV files.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "effects.h"
#include "music.h"
#include "synth.h"
#include "wav.h"

namespace {

using namespace game::soundgen;

// The length is the sample count over kSampleRate, and the other figures are computed from the
// samples in memory. After Generate these are the values before encoding, with --measure the
// decoded ones.
void PrintLevels(const std::string& name, const std::vector<double>& samples) {
  std::printf("%-26s %7.3f s  peak %6.1f dBFS  rms %6.1f dBFS  join %.4f  largest step %.4f\n",
              name.c_str(), static_cast<double>(samples.size()) / kSampleRate, PeakDb(samples),
              RmsDb(samples), JoinStep(samples), LargestStep(samples));
}

void Generate(const std::filesystem::path& soundsDir, const std::filesystem::path& musicDir) {
  for (const Effect& effect : MakeEffects()) {
    // Written before the levels are printed, so a printed line means that the write did not throw.
    WriteFile(soundsDir / effect.path, EncodeWav(effect.samples));
    PrintLevels(effect.path, effect.samples);
  }
  for (const Track& track : MakeMusic()) {
    WriteFile(musicDir / (track.name + ".wav"), EncodeWav(track.samples));
    PrintLevels(track.name + " (" + std::to_string(track.bpm) + " bpm)", track.samples);
  }
}

void Measure(const std::vector<std::string>& files) {
  for (const std::string& file : files) {
    // Only the file name is shown, so files of the same name in different folders look alike.
    PrintLevels(std::filesystem::path(file).filename().string(), DecodeWav(ReadFile(file)));
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  try {
    // Tested before the count of two, or "--measure x.wav" would be taken for two directories.
    // With no files after it, nothing is printed and the status is 0.
    if (!args.empty() && args[0] == "--measure") {
      Measure({args.begin() + 1, args.end()});
    } else if (args.size() == 2) {
      Generate(args[0], args[1]);
    } else {
      std::fprintf(stderr,
                   "usage: soundgen SOUNDS_DIR MUSIC_WAV_DIR\n"
                   "       soundgen --measure FILE.wav...\n");
      return 2;
    }
  } catch (const std::exception& error) {
    // The first error ends the run, and files written before it stay on disk.
    std::fprintf(stderr, "soundgen: %s\n", error.what());
    return 1;
  }
  return 0;
}
