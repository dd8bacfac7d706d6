/*
 * Renders voices into sample buffers and measures or scales the result. For each sample, Mix::Add
 * works out the gliding pitch and cutoff, runs the oscillator through the filter, applies envelope
 * and gain, and adds the value to what the buffer already holds. Phase and filter memory belong to
 * one voice and start at zero, while the random generator is passed in by the caller and moves on
 * with each noise sample. Voices sharing a generator must therefore be added in the same order to
 * give the same sound.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game::soundgen {
namespace {

constexpr double kNyquistGuard = 0.45;  // filters and glides stay below 0.45 × sample rate

// Removes the step of a naive square or saw at a phase wrap (PolyBLEP); without it the high
// notes alias into audible whistles. dt is the phase step per sample.
double PolyBlep(double phase, double dt) {
  // Just after the wrap the correction climbs from -1 back to 0, and just before it rises from 0
  // towards 1. Added to a jump from -1 to 1, it makes the wave pass through 0 at the wrap; half a
  // step after it, x = 0.5 gives -0.25.
  if (phase < dt) {
    const double x = phase / dt;
    return x + x - x * x - 1.0;
  }
  if (phase > 1.0 - dt) {
    const double x = (phase - 1.0) / dt;
    return x * x + x + x + 1.0;
  }
  return 0.0;
}

double Wrap(double phase) {
  // floor, unlike truncation, also lifts negative phases: -0.25 becomes 0.75.
  return phase - std::floor(phase);
}

double Oscillate(const Voice& voice, double phase, double dt, Rng& rng) {
  switch (voice.wave) {
    case Wave::Sine:
      return std::sin(2.0 * std::numbers::pi * phase);
    case Wave::Triangle:
      return 4.0 * std::abs(phase - 0.5) - 1.0;
    case Wave::Square: {
      const double high = phase < voice.duty ? 1.0 : -1.0;
      // The rising edge at phase 0 adds the correction and the falling edge at duty subtracts it.
      // Shifting by duty moves that second edge to phase 0, where PolyBlep expects it.
      return high + PolyBlep(phase, dt) - PolyBlep(Wrap(phase - voice.duty + 1.0), dt);
    }
    case Wave::Saw:
      // The saw drops from 1 to -1 at the wrap, so the correction is subtracted.
      return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
    case Wave::Noise:
      return rng.Uniform(-1.0, 1.0);
  }
  return 0.0;
}

// Exponential glide from `from` to `to` as x goes from 0 to 1; a zero target holds `from`.
double Glide(double from, double to, double x) {
  if (to <= 0.0) return from;
  // Equal times give equal ratios: 400 to 100 is at 200 halfway. The clamp holds the target once
  // the glide is over; from is a divisor and must not be zero.
  return from * std::pow(to / from, std::clamp(x, 0.0, 1.0));
}

// Topology-preserving state-variable filter: stays stable while its cutoff moves every sample.
class Svf {
 public:
  explicit Svf(const Filter& filter) : m_filter(filter) {}

  double Process(double x, double cutoff) {
    if (m_filter.kind == FilterKind::None) return x;
    // tan grows without limit as the cutoff nears half the sample rate, so the cutoff is capped
    // first.
    const double fc = std::min(cutoff, kNyquistGuard * kSampleRate);
    const double g = std::tan(std::numbers::pi * fc / kSampleRate);
    const double k = 1.0 / m_filter.q;
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = x - m_ic2;
    const double v1 = a1 * m_ic1 + a2 * v3;
    const double v2 = m_ic2 + a2 * m_ic1 + a3 * v3;
    // Both memories are updated only after v1 and v2 have been computed from the old values;
    // changing either sooner would feed this sample's result back into itself.
    m_ic1 = 2.0 * v1 - m_ic1;
    m_ic2 = 2.0 * v2 - m_ic2;
    switch (m_filter.kind) {
      case FilterKind::LowPass:
        return v2;
      case FilterKind::BandPass:
        return k * v1;  // unity gain at the centre
      case FilterKind::HighPass:
        return x - k * v1 - v2;
      case FilterKind::None:
        break;
    }
    return x;
  }

 private:
  Filter m_filter;
  double m_ic1 = 0.0;
  double m_ic2 = 0.0;
};

double VoiceFrequency(const Voice& voice, double t) {
  const double glide = voice.glide > 0.0 ? voice.glide : voice.Length();
  double freq = Glide(voice.freq, voice.freqEnd, t / glide);
  if (voice.vibratoSemitones > 0.0) {
    const double wobble = std::sin(2.0 * std::numbers::pi * voice.vibratoHz * t);
    // Twelve semitones double the frequency, so the vibrato swings by equal musical intervals up
    // and down.
    freq *= std::pow(2.0, voice.vibratoSemitones * wobble / 12.0);
  }
  // The cap also keeps the phase step at or below 0.45, so PolyBlep's windows at the two ends of a
  // cycle cannot overlap.
  return std::min(freq, kNyquistGuard * kSampleRate);
}

}  // namespace

std::uint64_t Rng::Next() {
  std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

double Rng::Uniform(double lo, double hi) {
  // The top 53 bits fit a double exactly, and scaling by 2^-53 gives a value from 0 up to but not
  // including 1.
  const double unit = static_cast<double>(Next() >> 11) * 0x1.0p-53;
  return lo + (hi - lo) * unit;
}

std::uint64_t SeedFromName(std::string_view name) {
  std::uint64_t hash = 0xCBF29CE484222325ULL;  // FNV-1a
  // Without the unsigned cast, bytes above 127 would hash differently where char is signed.
  for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ULL;
  return hash;
}

double Envelope::Held(double t) const {
  // With a zero attack this test fails at t = 0, so there is no division by zero.
  if (t < attack) return t / attack;
  if (decay <= 0.0) return sustain;
  const double x = std::min((t - attack) / decay, 1.0);
  return sustain + (1.0 - sustain) * (1.0 - x) * (1.0 - x);
}

double Envelope::Level(double t, double gate) const {
  if (t < gate) return Held(t);
  if (release <= 0.0) return 0.0;
  const double x = std::min((t - gate) / release, 1.0);
  // Starting from the level held at the gate avoids a jump when a note is let go during its attack
  // or decay.
  return Held(gate) * (1.0 - x) * (1.0 - x);
}

void Mix::Add(const Voice& voice, double startSeconds, Rng& rng) {
  const auto first = static_cast<std::size_t>(std::lround(startSeconds * kSampleRate));
  // One sample past the voice's length, so the envelope's final zero is written too.
  const auto count = static_cast<std::size_t>(std::ceil(voice.Length() * kSampleRate)) + 1;
  // A one-shot must grow before the loop below, since the index there is taken modulo the buffer
  // size; once it fits, the modulo changes nothing.
  if (!m_loop && m_samples.size() < first + count) m_samples.resize(first + count, 0.0);
  Svf filter(voice.filter);
  double phase = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double dt = VoiceFrequency(voice, t) / kSampleRate;
    const double cutoff = Glide(voice.filter.cutoff, voice.filter.cutoffEnd, t / voice.Length());
    const double x = filter.Process(Oscillate(voice, phase, dt, rng), cutoff);
    // Adding up phase step by step keeps the wave continuous while the pitch moves; computing it
    // from the current frequency times t would bend a glide wrongly.
    phase = Wrap(phase + dt);
    m_samples[(first + i) % m_samples.size()] += x * voice.env.Level(t, voice.gate) * voice.gain;
  }
}

void Mix::Add(const std::vector<double>& samples, double gain) {
  // Stops at the shorter of the two and never grows the buffer, even for a one-shot.
  for (std::size_t i = 0; i < m_samples.size() && i < samples.size(); ++i) {
    m_samples[i] += samples[i] * gain;
  }
}

double NoteFrequency(int midiNote) {
  return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

double PeakDb(const std::vector<double>& samples) {
  double peak = 0.0;
  for (double x : samples) peak = std::max(peak, std::abs(x));
  // The floor makes silence read -240 dB instead of minus infinity, so NormalizePeak gets a finite
  // scale and leaves silence at zero.
  return 20.0 * std::log10(std::max(peak, 1e-12));
}

double RmsDb(const std::vector<double>& samples) {
  double sum = 0.0;
  for (double x : samples) sum += x * x;
  const double mean = samples.empty() ? 0.0 : sum / static_cast<double>(samples.size());
  // A mean square is a power, hence 10 rather than 20; 1e-24 gives the same -240 dB floor as
  // PeakDb.
  return 10.0 * std::log10(std::max(mean, 1e-24));
}

void NormalizePeak(std::vector<double>& samples, double peakDb) {
  // A peak of 0.5 is about -6.02 dB; aiming for -12 scales by about 0.502, leaving a peak near
  // 0.251.
  const double scale = std::pow(10.0, (peakDb - PeakDb(samples)) / 20.0);
  for (double& x : samples) x *= scale;
}

double JoinStep(const std::vector<double>& samples) {
  return samples.empty() ? 0.0 : std::abs(samples.front() - samples.back());
}

double LargestStep(const std::vector<double>& samples) {
  double largest = 0.0;
  // Starts at 1 so each sample has a neighbour before it; the loop's join is left to JoinStep, and
  // fewer than two samples give 0.
  for (std::size_t i = 1; i < samples.size(); ++i) {
    largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
  }
  return largest;
}

}  // namespace game::soundgen
