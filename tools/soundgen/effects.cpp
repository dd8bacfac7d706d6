/*
 * Synthesises the short effects from code, with no recorded material. A table pairs each output
 * path with a peak level and a builder function; MakeEffects gives each builder an empty one-shot
 * mix and a random generator seeded from the path, then levels the result. The builders layer
 * voices on the mix at offsets in seconds, mostly through a few shared helpers for chimes, bright
 * notes and noise bursts. Gains inside a builder therefore only balance its own voices against
 * each other, since the final loudness comes from the table.
 */
#include "effects.h"

#include <initializer_list>
#include <string_view>

#include "notation.h"
#include "synth.h"

namespace game::soundgen {
namespace {

using enum Wave;
using enum FilterKind;

// Goes through the note number, so builders can write pitches by name and only the notation code
// has to know the tuning.
double Hz(std::string_view note) {
  return NoteFrequency(NoteNumber(note));
}

// A percussive envelope: up in `attack`, down to silence over `ring`.
Envelope Strike(double ring, double attack = 0.002) {
  // With no sustain the voice is silent once the decay is over. Callers pass the same `ring` as
  // the gate; a shorter gate would cut the tail, and a longer one would only add silence. The
  // short release smooths whatever is left when the gate closes.
  return {.attack = attack, .decay = ring, .sustain = 0.0, .release = 0.01};
}

// Bell-like tap: a sine with a quieter inharmonic partial that dies first.
void AddChime(Mix& mix, Rng& rng, double at, double freq, double ring, double gain) {
  // For a ring of 0.11 s the partial lasts 0.044 s at 0.3 of the gain. The ratio 2.76 is no whole
  // multiple, which is what makes the tap sound like metal and not like a plain note.
  mix.Add({.freq = freq, .env = Strike(ring), .gate = ring, .gain = gain}, at, rng);
  mix.Add({.freq = freq * 2.76, .env = Strike(ring * 0.4), .gate = ring * 0.4, .gain = gain * 0.3},
          at, rng);
}

// A rounder, brighter note: triangle body with an octave of sine on top.
void AddBright(Mix& mix, Rng& rng, double at, double freq, double ring, double gain) {
  // The two gains add up to 0.95 of `gain`, and the octave stops halfway through, so the note
  // starts bright and ends round.
  mix.Add({.wave = Triangle,
           .freq = freq,
           .env = Strike(ring, 0.003),
           .gate = ring,
           .gain = gain * 0.7},
          at, rng);
  mix.Add({.freq = freq * 2.0, .env = Strike(ring * 0.5), .gate = ring * 0.5, .gain = gain * 0.25},
          at, rng);
}

// Short noise burst through a band-pass: the raw material of crackles, snaps and ticks.
void AddBurst(Mix& mix, Rng& rng, double at, double centre, double q, double ring, double gain) {
  // The attack is half a millisecond because some bursts last only a few milliseconds, and a
  // slower rise would eat most of them. A higher q narrows the band and gives the noise more of a
  // pitch.
  mix.Add({.wave = Noise,
           .env = Strike(ring, 0.0005),
           .gate = ring,
           .gain = gain,
           .filter = {.kind = BandPass, .cutoff = centre, .q = q}},
          at, rng);
}

void MainButton(Mix& mix, Rng& rng) {
  AddChime(mix, rng, 0.0, Hz("E6"), 0.11, 1.0);
  // An 8 ms falling tick under the start of the chime gives the tap its contact sound.
  mix.Add(
      {.freq = 3000.0, .freqEnd = 1500.0, .env = Strike(0.008, 0.0005), .gate = 0.008, .gain = 0.2},
      0.0, rng);
}

void ChoiceLevel(Mix& mix, Rng& rng) {
  AddChime(mix, rng, 0.0, Hz("C6"), 0.2, 1.0);
  // Enters while the first note still rings, 0.06 s into its 0.2 s, so the two blend into one
  // rising fifth.
  AddChime(mix, rng, 0.06, Hz("G6"), 0.22, 0.8);
}

void PlayButton(Mix& mix, Rng& rng) {
  // Each note is louder and rings longer than the one before, so the weight lands on the last,
  // which fades at about 0.12 + 0.3 = 0.42 s.
  AddBright(mix, rng, 0.0, Hz("G5"), 0.18, 0.8);
  AddBright(mix, rng, 0.06, Hz("C6"), 0.2, 0.9);
  AddBright(mix, rng, 0.12, Hz("E6"), 0.3, 1.0);
}

// The settings group opens with an upward blip and closes with the same blip turned down.
void SettingBlip(Mix& mix, Rng& rng, double from, double to, std::string_view chime) {
  // The glide takes as long as the gate, so the pitch is still moving until the note is let go.
  mix.Add({.freq = from,
           .freqEnd = to,
           .glide = 0.1,
           .env = {.attack = 0.005, .decay = 0.1, .sustain = 0.3, .release = 0.05},
           .gate = 0.1,
           .gain = 0.7},
          0.0, rng);
  // Starts 0.02 s before the blip's gate closes, which hides the join between the two.
  AddChime(mix, rng, 0.08, Hz(chime), 0.12, 0.6);
}

void SettingButtonOpen(Mix& mix, Rng& rng) {
  SettingBlip(mix, rng, 500.0, 1000.0, "E6");
}
void SettingButtonClose(Mix& mix, Rng& rng) {
  SettingBlip(mix, rng, 1000.0, 500.0, "A5");
}

void HintButton(Mix& mix, Rng& rng) {
  // The three chimes climb at steps of 0.07 s and get quieter but longer, so the figure seems to
  // drift away upwards.
  AddChime(mix, rng, 0.0, Hz("G6"), 0.15, 0.7);
  AddChime(mix, rng, 0.07, Hz("D7"), 0.2, 0.6);
  AddChime(mix, rng, 0.14, Hz("G7"), 0.25, 0.4);
  // A faint hiss above 6 kHz that swells in over 0.05 s and lies under all three chimes.
  mix.Add({.wave = Noise,
           .env = {.attack = 0.05, .decay = 0.2, .release = 0.02},
           .gate = 0.25,
           .gain = 0.08,
           .filter = {.kind = HighPass, .cutoff = 6000.0}},
          0.0, rng);
}

// Rising zip: a saw sweeping up through an opening filter, wobbled fast like zipper teeth,
// over a band of noise that rises with it.
void Swing(Mix& mix, Rng& rng) {
  // Both layers share this envelope and the same gate, so saw and noise swell and stop as one
  // sound. Changing it for one of them alone would pull them apart.
  const Envelope env{.attack = 0.02, .decay = 0.25, .sustain = 0.5, .release = 0.06};
  mix.Add({.wave = Saw,
           .freq = 200.0,
           .freqEnd = 900.0,
           .vibratoHz = 35.0,
           .vibratoSemitones = 0.7,
           .env = env,
           .gate = 0.28,
           .gain = 0.35,
           .filter = {.kind = LowPass, .cutoff = 700.0, .cutoffEnd = 4500.0, .q = 1.2}},
          0.0, rng);
  mix.Add({.wave = Noise,
           .env = env,
           .gate = 0.28,
           .gain = 0.6,
           .filter = {.kind = BandPass, .cutoff = 900.0, .cutoffEnd = 6000.0, .q = 2.5}},
          0.0, rng);
}

// Whoosh: noise swelling as its band rises, then a second band falling away as it passes.
void Shoot(Mix& mix, Rng& rng) {
  // The two bands meet at 2000 Hz: this one climbs to it, and the next starts there at 0.1 s,
  // before this gate closes at 0.12 s. That overlap keeps the whoosh free of a gap.
  mix.Add({.wave = Noise,
           .env = {.attack = 0.08, .decay = 0.05, .sustain = 0.7, .release = 0.05},
           .gate = 0.12,
           .gain = 0.8,
           .filter = {.kind = BandPass, .cutoff = 400.0, .cutoffEnd = 2000.0, .q = 1.0}},
          0.0, rng);
  mix.Add({.wave = Noise,
           .env = {.attack = 0.02, .decay = 0.1, .sustain = 0.4, .release = 0.12},
           .gate = 0.06,
           .gain = 0.7,
           .filter = {.kind = BandPass, .cutoff = 2000.0, .cutoffEnd = 600.0, .q = 1.0}},
          0.1, rng);
}

// Pop: a sine dropping fast in pitch, a touch of overtone and a tiny click for the "p".
void EndSwing(Mix& mix, Rng& rng) {
  // The pitch falls within the first 0.04 s, and the remaining 0.06 s fade out at 200 Hz.
  mix.Add({.freq = 900.0, .freqEnd = 200.0, .glide = 0.04, .env = Strike(0.1, 0.001), .gate = 0.1},
          0.0, rng);
  mix.Add({.wave = Triangle,
           .freq = 1800.0,
           .freqEnd = 500.0,
           .glide = 0.02,
           .env = Strike(0.03, 0.001),
           .gate = 0.03,
           .gain = 0.25},
          0.0, rng);
  AddBurst(mix, rng, 0.0, 3000.0, 1.0, 0.008, 0.3);
}

// A soft thump, then crackles thinning out over a second, with high pings sparkling among them.
void Firework(Mix& mix, Rng& rng) {
  mix.Add({.freq = 140.0,
           .freqEnd = 55.0,
           .glide = 0.12,
           .env = Strike(0.18),
           .gate = 0.18,
           .gain = 0.7},
          0.0, rng);
  mix.Add({.wave = Noise,
           .env = Strike(0.25),
           .gate = 0.25,
           .gain = 0.35,
           .filter = {.kind = LowPass, .cutoff = 900.0, .cutoffEnd = 200.0}},
          0.0, rng);
  // Each draw moves the generator on, so adding, removing or reordering draws changes every random
  // value after it in this effect.
  for (int i = 0; i < 70; ++i) {
    const double u = rng.Uniform(0.0, 1.0);
    // Squaring crowds the times towards the start: u = 0.5 gives 0.06 + 0.225 = 0.285, so about
    // half the crackles fall within the first 0.285 s of a span that reaches 0.96 s.
    const double at = 0.06 + 0.9 * u * u;  // dense early, sparse late
    // Divided by 1.1, beyond the latest time of 0.96, so the factor stays positive: the last
    // crackles still keep about 0.13 of their level.
    const double fade = 1.0 - at / 1.1;
    AddBurst(mix, rng, at, rng.Uniform(1800.0, 6500.0), 1.5, rng.Uniform(0.004, 0.012),
             rng.Uniform(0.4, 1.0) * fade);
  }
  static constexpr std::string_view kSparkles[] = {"C7", "D7", "E7", "G7", "A7"};
  for (int i = 0; i < 12; ++i) {
    const double at = rng.Uniform(0.1, 0.85);
    // The cast drops the fraction, so a draw of 3.7 picks index 3, "G7". The upper bound 5.0 has
    // to follow the number of notes in kSparkles.
    const double freq = Hz(kSparkles[static_cast<std::size_t>(rng.Uniform(0.0, 5.0))]);
    const double ring = rng.Uniform(0.06, 0.14);
    // A sag of 3 percent, about half a semitone, keeps the pings from sounding like a tune. They
    // fade by the same rule as the crackles.
    mix.Add({.freq = freq,
             .freqEnd = freq * 0.97,
             .env = Strike(ring),
             .gate = ring,
             .gain = 0.25 * (1.0 - at / 1.1)},
            at, rng);
  }
}

// Page turn: a swish of noise, two papery ticks, and the soft flap of the page landing.
void NextPage(Mix& mix, Rng& rng) {
  mix.Add({.wave = Noise,
           .env = {.attack = 0.04, .decay = 0.08, .sustain = 0.3, .release = 0.06},
           .gate = 0.1,
           .gain = 0.7,
           .filter = {.kind = BandPass, .cutoff = 900.0, .cutoffEnd = 3200.0, .q = 0.8}},
          0.0, rng);
  // Both ticks fall inside the swish, and the flap at 0.14 s begins during the swish's release,
  // which runs from 0.1 to 0.16 s.
  AddBurst(mix, rng, 0.05, 4000.0, 1.5, 0.02, 0.4);
  AddBurst(mix, rng, 0.09, 4500.0, 1.5, 0.02, 0.35);
  mix.Add({.wave = Noise,
           .env = {.attack = 0.01, .decay = 0.08, .release = 0.03},
           .gate = 0.08,
           .gain = 0.5,
           .filter = {.kind = LowPass, .cutoff = 700.0}},
          0.14, rng);
}

// Bright arpeggio: each note a triangle with a thin filtered square; the last one rings.
void Arpeggio(Mix& mix, Rng& rng, std::initializer_list<std::string_view> notes, double step) {
  const Envelope env{.attack = 0.003, .decay = 0.16, .sustain = 0.25, .release = 0.08};
  double at = 0.0;
  std::size_t index = 0;
  for (std::string_view note : notes) {
    // The index is raised before the comparison and so counts from 1, which makes it equal the
    // size at the final note.
    const bool last = ++index == notes.size();
    // Inner notes are held 20 percent past the next one's start, so the run is joined up: a step
    // of 0.065 s gives a gate of 0.078 s. The last note's length does not depend on the step.
    const double gate = last ? 0.18 : step * 1.2;
    // Only the last note wavers, as the others are too short for a vibrato of 6 Hz to be heard.
    const double vibrato = last ? 0.1 : 0.0;
    mix.Add({.wave = Triangle,
             .freq = Hz(note),
             .vibratoHz = 6.0,
             .vibratoSemitones = vibrato,
             .env = env,
             .gate = gate,
             .gain = 0.55},
            at, rng);
    // The narrow pulse adds an edge to the triangle, and the low-pass keeps that edge from turning
    // harsh.
    mix.Add({.wave = Square,
             .freq = Hz(note),
             .duty = 0.25,
             .env = env,
             .gate = gate,
             .gain = 0.18,
             .filter = {.kind = LowPass, .cutoff = 3500.0}},
            at, rng);
    // A quiet sine an octave up, for shine.
    mix.Add({.freq = 2.0 * Hz(note), .env = env, .gate = gate, .gain = 0.15}, at, rng);
    at += step;
  }
}

// Falling two-note phrase: the second note sags a little and wavers, like a sigh.
void Sigh(Mix& mix, Rng& rng, std::string_view first, std::string_view second) {
  const Filter soft{.kind = LowPass, .cutoff = 1800.0};
  const Envelope env{.attack = 0.01, .decay = 0.1, .sustain = 0.6, .release = 0.04};
  // The whole phrase is played twice at the same moments, once per wave. The gains 0.6 and 0.4 add
  // up to 1, so the pair weighs as much as one full voice.
  for (Wave wave : {Triangle, Sine}) {
    const double gain = wave == Triangle ? 0.6 : 0.4;
    mix.Add(
        {.wave = wave, .freq = Hz(first), .env = env, .gate = 0.12, .gain = gain, .filter = soft},
        0.0, rng);
    // The drop to 0.96 of the pitch is about 0.7 of a semitone. The note starts at 0.15 s, just
    // before the first one's release ends at 0.12 + 0.04 = 0.16 s, so the phrase is not broken.
    mix.Add({.wave = wave,
             .freq = Hz(second),
             .freqEnd = Hz(second) * 0.96,
             .vibratoHz = 5.0,
             .vibratoSemitones = 0.15,
             .env = {.attack = 0.01, .decay = 0.15, .sustain = 0.6, .release = 0.1},
             .gate = 0.2,
             .gain = gain,
             .filter = soft},
            0.15, rng);
  }
}

// Ta-da: a pick-up note, then a ringing major chord with a high chime over it.
void LevelWin(Mix& mix, Rng& rng) {
  // Short enough to be over as the chord enters at 0.09 s, so it leads into the chord without
  // muddying it.
  AddBright(mix, rng, 0.0, Hz("G5"), 0.08, 0.8);
  for (std::string_view note : {"C6", "E6", "G6"}) {
    // Three voices at 0.45 can add up to more than 1. That is fine inside a mix, because the peak
    // is levelled afterwards.
    mix.Add({.wave = Triangle,
             .freq = Hz(note),
             .vibratoHz = 6.0,
             .vibratoSemitones = 0.08,
             .env = {.attack = 0.004, .decay = 0.1, .sustain = 0.5, .release = 0.12},
             .gate = 0.22,
             .gain = 0.45},
            0.09, rng);
  }
  AddChime(mix, rng, 0.12, Hz("C7"), 0.25, 0.3);
}

// Saw blade: two detuned saws spinning up, wobbling like a motor, over a ringing metal band.
void SawBuzz(Mix& mix, Rng& rng) {
  // All three layers share this envelope and a gate of 0.36 s, so they spin up and stop together.
  const Envelope env{.attack = 0.03, .decay = 0.1, .sustain = 0.8, .release = 0.08};
  const Filter body{.kind = LowPass, .cutoff = 2200.0, .q = 0.9};
  mix.Add({.wave = Saw,
           .freq = 90.0,
           .freqEnd = 120.0,
           .glide = 0.12,
           .vibratoHz = 24.0,
           .vibratoSemitones = 0.3,
           .env = env,
           .gate = 0.36,
           .gain = 0.4,
           .filter = body},
          0.0, rng);
  // Not quite an octave above the first saw: 182 against 2 * 90 = 180, and 242 against 240 at the
  // end. The 2 Hz difference makes the layers beat slowly all the way through.
  mix.Add({.wave = Saw,
           .freq = 182.0,
           .freqEnd = 242.0,
           .glide = 0.12,
           .vibratoHz = 24.0,
           .vibratoSemitones = 0.3,
           .env = env,
           .gate = 0.36,
           .gain = 0.2,
           .filter = body},
          0.0, rng);
  mix.Add({.wave = Noise,
           .env = env,
           .gate = 0.36,
           .gain = 0.25,
           .filter = {.kind = BandPass, .cutoff = 3500.0, .q = 4.0}},
          0.0, rng);
}

void LaserZap(Mix& mix, Rng& rng) {
  // The sine below runs an octave under this square at both ends, 1200 to 100 against 2400 to 200,
  // with the same glide. Change the two together or they drift apart.
  mix.Add({.wave = Square,
           .freq = 2400.0,
           .freqEnd = 200.0,
           .glide = 0.16,
           .vibratoHz = 45.0,
           .vibratoSemitones = 0.8,
           .env = Strike(0.18),
           .gate = 0.18,
           .gain = 0.5,
           .filter = {.kind = LowPass, .cutoff = 6000.0, .cutoffEnd = 1200.0}},
          0.0, rng);
  mix.Add({.freq = 1200.0,
           .freqEnd = 100.0,
           .glide = 0.16,
           .env = Strike(0.18),
           .gate = 0.18,
           .gain = 0.4},
          0.0, rng);
}

void CameraBeep(Mix& mix, Rng& rng) {
  const Envelope env{.attack = 0.004, .decay = 0.02, .sustain = 0.8, .release = 0.02};
  // Each beep lasts 0.09 s plus a release of 0.02 s, which leaves about 0.05 s of silence before
  // the second one at 0.16 s.
  for (double at : {0.0, 0.16}) {
    mix.Add({.wave = Square,
             .freq = Hz("A6"),
             .env = env,
             .gate = 0.09,
             .gain = 0.3,
             .filter = {.kind = LowPass, .cutoff = 3000.0}},
            at, rng);
    mix.Add({.freq = Hz("A6"), .env = env, .gate = 0.09, .gain = 0.6}, at, rng);
  }
}

// Two quick chomps: a click of teeth and a low thud of the jaw.
void PiranhaSnap(Mix& mix, Rng& rng) {
  // The second chomp repeats the first at full level, starting 0.02 s after the first thud's gate
  // has closed.
  for (double at : {0.0, 0.09}) {
    AddBurst(mix, rng, at, 1600.0, 1.3, 0.025, 0.8);
    mix.Add({.freq = 320.0,
             .freqEnd = 90.0,
             .glide = 0.05,
             .env = Strike(0.07, 0.001),
             .gate = 0.07,
             .gain = 0.7},
            at, rng);
  }
}

// Splash: a wash of noise closing down, a watery body, and a few droplets chirping up.
void Splash(Mix& mix, Rng& rng) {
  mix.Add({.wave = Noise,
           .env = Strike(0.3, 0.004),
           .gate = 0.3,
           .gain = 0.9,
           .filter = {.kind = LowPass, .cutoff = 5000.0, .cutoffEnd = 500.0}},
          0.0, rng);
  mix.Add({.wave = Noise,
           .env = Strike(0.2, 0.01),
           .gate = 0.2,
           .gain = 0.5,
           .filter = {.kind = BandPass, .cutoff = 900.0, .q = 1.0}},
          0.0, rng);
  // The droplets start between 0.06 and 0.32 s, so they lie over the wash, and a late one can
  // outlast it slightly.
  for (int i = 0; i < 5; ++i) {
    const double at = rng.Uniform(0.06, 0.32);
    const double freq = rng.Uniform(700.0, 1100.0);
    // The pitch rises a full octave in 0.035 s of a 0.04 s note, which the ear takes as a drip and
    // not as a tone.
    mix.Add({.freq = freq,
             .freqEnd = 2.0 * freq,
             .glide = 0.035,
             .env = Strike(0.04, 0.001),
             .gate = 0.04,
             .gain = rng.Uniform(0.2, 0.4)},
            at, rng);
  }
}

struct Recipe {
  // Serves as the output path and as the seed of the random generator, so renaming an effect also
  // changes its noise.
  std::string_view path;
  double peakDb;  // soft on purpose: effects play over the music and over each other
  // A plain function pointer, so the lambdas in the table cannot capture anything.
  void (*build)(Mix&, Rng&);
};

// The effects come out in the order of this table.
constexpr Recipe kRecipes[] = {
    {"mainButton.wav", -10.0, MainButton},
    {"choiceLevel.wav", -9.0, ChoiceLevel},
    {"playButton.wav", -8.0, PlayButton},
    {"settingButtonOpen.wav", -10.0, SettingButtonOpen},
    {"settingButtonClose.wav", -10.0, SettingButtonClose},
    {"hintButton.wav", -9.0, HintButton},
    {"swing.wav", -9.0, Swing},
    {"shoot.wav", -6.0, Shoot},
    {"endSwing.wav", -7.0, EndSwing},
    {"firework.wav", -7.0, Firework},
    {"nextPage.wav", -9.0, NextPage},
    {"levelWin.wav", -6.0, LevelWin},
    {"DialogWin/win1.wav", -6.0,
     [](Mix& mix, Rng& rng) {
       // The step shrinks for the five-note runs, so all three tunes reach their last note at
       // nearly the same time: 0.195 s here, then 0.22 s and 0.2 s.
       Arpeggio(mix, rng, {"C5", "E5", "G5", "C6"}, 0.065);
     }},
    {"DialogWin/win2.wav", -6.0,
     [](Mix& mix, Rng& rng) {
       Arpeggio(mix, rng, {"F5", "A5", "C6", "F6", "A6"}, 0.055);
     }},
    {"DialogWin/win3.wav", -6.0,
     [](Mix& mix, Rng& rng) {
       Arpeggio(mix, rng, {"G5", "B5", "D6", "G6", "B6"}, 0.05);
     }},
    {"DialogLose/lose1.wav", -11.0, [](Mix& mix, Rng& rng) { Sigh(mix, rng, "G4", "E4"); }},
    {"DialogLose/lose2.wav", -11.0, [](Mix& mix, Rng& rng) { Sigh(mix, rng, "C5", "G4"); }},
    {"DialogLose/lose3.wav", -11.0, [](Mix& mix, Rng& rng) { Sigh(mix, rng, "E4", "C4"); }},
    {"Objects/sawBuzz.wav", -10.0, SawBuzz},
    {"Objects/laserZap.wav", -10.0, LaserZap},
    {"Objects/cameraBeep.wav", -13.0, CameraBeep},
    {"Objects/piranhaSnap.wav", -8.0, PiranhaSnap},
    {"Objects/splash.wav", -9.0, Splash},
};

}  // namespace

std::vector<Effect> MakeEffects() {
  std::vector<Effect> effects;
  for (const Recipe& recipe : kRecipes) {
    Mix mix = Mix::OneShot();
    // A fresh generator for each effect keeps them independent: editing one recipe, or adding
    // another, leaves the random values of the rest as they were.
    Rng rng(SeedFromName(recipe.path));
    recipe.build(mix, rng);
    // Done once all voices are in, as the peak of the sum cannot be known earlier.
    NormalizePeak(mix.Samples(), recipe.peakDb);
    // The samples are moved out, so `mix` must not be used after this line.
    effects.push_back({std::string(recipe.path), std::move(mix.Samples())});
  }
  return effects;
}

}  // namespace game::soundgen
