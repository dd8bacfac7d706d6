// The instruments of the sound generator: oscillators, envelopes, filters, pitch glides, and a
// mono mix buffer that voices are added into. Everything is deterministic: noise comes from a
// seeded generator, never from the clock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace game::soundgen {

inline constexpr int kSampleRate = 44100;

// SplitMix64: tiny, fast and the same on every platform, unlike std's distributions.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : m_state(seed) {}
  std::uint64_t Next();
  double Uniform(double lo, double hi);  // [lo, hi)

 private:
  std::uint64_t m_state;
};

// A seed taken from a name, so each clip has its own noise and reworking one never changes
// another.
std::uint64_t SeedFromName(std::string_view name);

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// ADSR in seconds; sustain is a level in [0, 1]. Decay and release follow a squared curve, which
// lands on the target with zero slope and sounds rounder than a straight line.
struct Envelope {
  double attack = 0.005;
  double decay = 0.1;
  double sustain = 0.0;
  double release = 0.05;

  double Level(double t, double gate) const;

 private:
  double Held(double t) const;
};

enum class FilterKind { None, LowPass, BandPass, HighPass };

// cutoff glides exponentially to cutoffEnd over the whole voice; cutoffEnd 0 holds it.
struct Filter {
  FilterKind kind = FilterKind::None;
  double cutoff = 1000.0;
  double cutoffEnd = 0.0;
  double q = 0.707;
};

// One sounding note. Frequencies in Hz, times in seconds. The envelope is applied after the
// filter, so a voice always ends on an exact zero whatever the filter holds.
struct Voice {
  Wave wave = Wave::Sine;
  double freq = 440.0;
  double freqEnd = 0.0;  // glide target; 0 holds freq
  double glide = 0.0;    // glide time; 0 glides over the whole voice
  double duty = 0.5;     // square only
  double vibratoHz = 0.0;
  double vibratoSemitones = 0.0;
  Envelope env{};
  double gate = 0.1;  // held time before the release
  double gain = 1.0;
  Filter filter{};

  double Length() const { return gate + env.release; }
};

// A mono buffer of samples, nominally in [-1, 1]. A one-shot grows to fit what is added; a loop
// has a fixed length and wraps anything running past its end onto its start, so playing it
// over and over is the same signal as one endless rendering: the join cannot click.
class Mix {
 public:
  static Mix OneShot() { return Mix(0, false); }
  static Mix Loop(std::size_t length) { return Mix(length, true); }

  void Add(const Voice& voice, double startSeconds, Rng& rng);
  void Add(const std::vector<double>& samples, double gain);  // same length, sample by sample
  std::vector<double>& Samples() { return m_samples; }
  const std::vector<double>& Samples() const { return m_samples; }

 private:
  Mix(std::size_t length, bool loop) : m_samples(length, 0.0), m_loop(loop) {}

  std::vector<double> m_samples;
  bool m_loop;
};

double NoteFrequency(int midiNote);                 // A4 = 69 = 440 Hz
double PeakDb(const std::vector<double>& samples);  // dB relative to full scale 1.0
double RmsDb(const std::vector<double>& samples);
void NormalizePeak(std::vector<double>& samples, double peakDb);

// For judging a loop's join: the jump from the last sample back to the first, and the largest
// jump between neighbours inside the loop. A join no bigger than the inside steps cannot click.
double JoinStep(const std::vector<double>& samples);
double LargestStep(const std::vector<double>& samples);

}  // namespace game::soundgen
