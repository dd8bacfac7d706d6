// Sections: instruments and drums; turning notes and chord patterns into parts; rendering a
// score into a loop; the four scores.
#include "music.h"

#include <cmath>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "notation.h"
#include "synth.h"

namespace game::soundgen {
namespace {

using enum Wave;
using enum FilterKind;

// ---- Instruments and drums

// One oscillator of an instrument; its freq is a ratio to the note's pitch and its gate is set
// per note.
struct Layer {
  // The `freq` and `gate` stored here are overwritten for each note, while the gain is multiplied
  // by the part's.
  Voice voice;
  // Need not be whole: kMarimba uses 3.93 for its flat harmonic.
  double ratio = 1.0;
};

struct Instrument {
  std::vector<Layer> layers;
  // At 1.0 the gate lasts the full step length, and the release then sounds into the next note.
  double legato = 0.9;  // share of the note's length that is held before the release
};

// Both layers have the same envelope, so the 0.85 and 0.15 mix keeps its colour for the whole
// note.
const Instrument kSoftLead{
    {{{.vibratoHz = 5.0,
       .vibratoSemitones = 0.08,
       .env = {.attack = 0.03, .decay = 0.3, .sustain = 0.7, .release = 0.25},
       .gain = 0.85}},
     {{.wave = Triangle,
       .env = {.attack = 0.03, .decay = 0.3, .sustain = 0.7, .release = 0.25},
       .gain = 0.15}}},
    0.9};

// The release of 0.8 s overlaps the next chord's attack of 0.4 s, so chords held for whole bars
// melt into each other.
const Instrument kPad{{{{.wave = Triangle,
                         .env = {.attack = 0.4, .decay = 0.5, .sustain = 0.8, .release = 0.8},
                         .filter = {.kind = LowPass, .cutoff = 1400.0}}}},
                      1.0};

// Without sustain the sound is gone after about 0.35 s, however long the note is written.
const Instrument kPluck{{{{.wave = Triangle,
                           .env = {.attack = 0.003, .decay = 0.35, .sustain = 0.0, .release = 0.05},
                           .filter = {.kind = LowPass, .cutoff = 3000.0}}}},
                        1.0};

const Instrument kSoftBass{
    {{{.env = {.attack = 0.01, .decay = 0.3, .sustain = 0.6, .release = 0.1}, .gain = 0.8}},
     {{.wave = Triangle,
       .env = {.attack = 0.01, .decay = 0.3, .sustain = 0.6, .release = 0.1},
       .gain = 0.3}}},
    0.9};

// Struck wooden bar: the fundamental plus a short, slightly flat fourth harmonic.
const Instrument kMarimba{
    {{{.env = {.attack = 0.002, .decay = 0.4, .sustain = 0.0, .release = 0.05}, .gain = 0.9}},
     {{.env = {.attack = 0.001, .decay = 0.08, .sustain = 0.0, .release = 0.02}, .gain = 0.2},
      3.93}},
    1.0};

const Instrument kPizzBass{
    {{{.wave = Triangle,
       .env = {.attack = 0.003, .decay = 0.25, .sustain = 0.2, .release = 0.06},
       .filter = {.kind = LowPass, .cutoff = 900.0}}}},
    0.8};

// The sine under the square has the same envelope and fills in the fundamental, so the filtered
// square can stay soft.
const Instrument kChipLead{
    {{{.wave = Square,
       .env = {.attack = 0.005, .decay = 0.15, .sustain = 0.5, .release = 0.08},
       .gain = 0.5,
       .filter = {.kind = LowPass, .cutoff = 2800.0}}},
     {{.env = {.attack = 0.005, .decay = 0.15, .sustain = 0.5, .release = 0.08}, .gain = 0.5}}},
    0.8};

// Notes are held for only 0.7 of their length, and those gaps make the bass bounce.
const Instrument kBounceBass{
    {{{.wave = Square,
       .duty = 0.3,
       .env = {.attack = 0.003, .decay = 0.12, .sustain = 0.4, .release = 0.05},
       .gain = 0.6,
       .filter = {.kind = LowPass, .cutoff = 700.0, .q = 1.0}}},
     {{.env = {.attack = 0.003, .decay = 0.12, .sustain = 0.4, .release = 0.05}, .gain = 0.6}}},
    0.7};

// The second layer, an octave up, has no sustain: it marks the start of the note like a struck
// bell and leaves the triangle to sing.
const Instrument kBellLead{
    {{{.wave = Triangle,
       .vibratoHz = 5.5,
       .vibratoSemitones = 0.06,
       .env = {.attack = 0.004, .decay = 0.25, .sustain = 0.4, .release = 0.1},
       .gain = 0.7}},
     {{.env = {.attack = 0.002, .decay = 0.15, .sustain = 0.0, .release = 0.05}, .gain = 0.25},
      2.0}},
    0.85};

// The drums pass the same value as ring and gate, so a hit ends as its decay does and takes no
// account of the tempo.
Envelope Hit(double ring, double attack) {
  return {.attack = attack, .decay = ring, .sustain = 0.0, .release = 0.005};
}

// k kick, s snare, h hat, x shaker, r rim click.
void AddDrum(Mix& mix, Rng& rng, char hit, double at, double gain) {
  // Every known letter returns from inside the switch, so reaching the end means an unknown one. A
  // new drum needs its own return.
  switch (hit) {
    case 'k':
      mix.Add({.freq = 150.0,
               .freqEnd = 50.0,
               .glide = 0.06,
               .env = Hit(0.16, 0.002),
               .gate = 0.16,
               .gain = gain},
              at, rng);
      return;
    case 's':
      // The noise is the rattle and the triangle below is the drum's body, which dies in half the
      // time.
      mix.Add({.wave = Noise,
               .env = Hit(0.12, 0.001),
               .gate = 0.12,
               .gain = 0.6 * gain,
               .filter = {.kind = BandPass, .cutoff = 1800.0, .q = 0.8}},
              at, rng);
      mix.Add({.wave = Triangle,
               .freq = 190.0,
               .freqEnd = 160.0,
               .env = Hit(0.06, 0.001),
               .gate = 0.06,
               .gain = 0.4 * gain},
              at, rng);
      return;
    case 'h':
      mix.Add({.wave = Noise,
               .env = Hit(0.035, 0.001),
               .gate = 0.035,
               .gain = 0.35 * gain,
               .filter = {.kind = HighPass, .cutoff = 7000.0}},
              at, rng);
      return;
    // The attack of 0.012 s, against 0.001 s for the hat, makes this a soft swish and not a tick.
    case 'x':
      mix.Add({.wave = Noise,
               .env = Hit(0.05, 0.012),
               .gate = 0.05,
               .gain = 0.35 * gain,
               .filter = {.kind = BandPass, .cutoff = 5500.0, .q = 1.2}},
              at, rng);
      return;
    case 'r':
      mix.Add({.freq = 1700.0, .env = Hit(0.02, 0.0005), .gate = 0.02, .gain = 0.4 * gain}, at,
              rng);
      mix.Add({.wave = Triangle,
               .freq = 800.0,
               .env = Hit(0.03, 0.0005),
               .gate = 0.03,
               .gain = 0.3 * gain},
              at, rng);
      return;
    // A rest. It has to be listed, as it would otherwise throw like a wrong letter.
    case '.':
      return;
  }
  throw std::invalid_argument(std::string("unknown drum '") + hit + "'");
}

// ---- Parts

struct Note {
  int start = 0;   // steps
  int length = 0;  // steps
  int pitch = 0;   // MIDI number
};

struct Part {
  // Not owned. It points at one of the constants above and must be set before the part is
  // rendered, because AddPart follows it without a check.
  const Instrument* instrument = nullptr;
  std::vector<Note> notes;
  double gain = 1.0;
  double echo = 0.0;  // level of the echo added to this part
};

std::vector<Note> Melody(std::string_view text, std::size_t bars) {
  const std::vector<Event> events = ParseEvents(text);
  // Checks the total only. For 16 chords the tune must fill 16 * 16 = 256 steps, so a mistyped
  // length stops the run instead of sliding the tune against the chords.
  if (TotalSteps(events) != static_cast<int>(bars) * kStepsPerBar) {
    throw std::invalid_argument("a tune does not fill its " + std::to_string(bars) + " bars");
  }
  std::vector<Note> notes;
  for (const Event& event : events) {
    // Pitches joined in one event become separate notes with the same start and length. An event
    // without pitches adds nothing, which leaves the gap of a rest.
    for (const std::string& pitch : event.pitches) {
      notes.push_back({event.start, event.length, NoteNumber(pitch)});
    }
  }
  return notes;
}

// A chord tone by degree: 1, 3, 5, 8 (root an octave up), 10 or 12, with a trailing ','
// for an octave lower. Chords are "C", "F#m", "Bb" and so on.
int ChordTone(std::string_view chord, std::string_view degree, int octave) {
  // The trailing 'm' is the only mark of a minor chord. "F#m" splits into the root "F#" and a
  // third of 3 semitones, where a major chord has 4.
  const bool minor = chord.ends_with('m');
  const std::string root(minor ? chord.substr(0, chord.size() - 1) : chord);
  const int third = minor ? 3 : 4;
  int base = NoteNumber(root + std::to_string(octave));
  if (degree.ends_with(',')) {
    // The comma has to be taken off before the lookup. "5," gives 7 - 12, which is 5 semitones
    // below the root.
    base -= 12;
    degree.remove_suffix(1);
  }
  // Only "3" and "10" depend on the chord: "10" is 15 semitones for a minor chord and 16 for a
  // major one.
  const std::pair<std::string_view, int> intervals[] = {{"1", 0},  {"3", third},       {"5", 7},
                                                        {"8", 12}, {"10", 12 + third}, {"12", 19}};
  for (const auto& [name, interval] : intervals) {
    if (degree == name) return base + interval;
  }
  throw std::invalid_argument("unknown chord degree \"" + std::string(degree) + "\"");
}

// One bar of `pattern`, in chord degrees, played over each chord in turn.
std::vector<Note> ChordPattern(const std::vector<std::string_view>& chords,
                               std::string_view pattern, int octave) {
  // Parsed once, as the rhythm is the same in each bar and only the pitches follow the chord.
  const std::vector<Event> events = ParseEvents(pattern);
  if (TotalSteps(events) != kStepsPerBar) {
    throw std::invalid_argument("chord pattern is not one bar: \"" + std::string(pattern) + "\"");
  }
  std::vector<Note> notes;
  int barStart = 0;
  for (std::string_view chord : chords) {
    for (const Event& event : events) {
      for (const std::string& degree : event.pitches) {
        // The pattern "1:8 5,:8" over two chords starts its notes at steps 0, 8, 16 and 24.
        notes.push_back({barStart + event.start, event.length, ChordTone(chord, degree, octave)});
      }
    }
    barStart += kStepsPerBar;
  }
  return notes;
}

// ---- Rendering

struct Score {
  // Names the track and also seeds its random generator, so a new name changes the noise of the
  // drums.
  std::string name;
  int bpm = 0;
  // Views, not copies. The scores below fill them from string literals, which live as long as the
  // program.
  std::vector<std::string_view> chords;  // one per bar; sets the length of the loop
  std::vector<Part> parts;
  std::string_view drums;  // one drum letter per step of one bar, repeated every bar
  double drumGain = 0.3;
};

double StepSeconds(const Score& score) {
  // A step is a sixteenth, four to the beat. At 90 bpm it lasts 60 / 90 / 4 = 0.167 s.
  return 60.0 / score.bpm / 4.0;
}

void AddPart(Mix& mix, Rng& rng, const Score& score, const Part& part) {
  const double step = StepSeconds(score);
  for (const Note& note : part.notes) {
    for (const Layer& layer : part.instrument->layers) {
      // A copy, because the instrument is a constant shared by all of its notes.
      Voice voice = layer.voice;
      voice.freq = NoteFrequency(note.pitch) * layer.ratio;
      // Four steps at 90 bpm with a legato of 0.9 hold the voice for 4 * 0.167 * 0.9 = 0.6 s. The
      // release comes on top of that.
      voice.gate = note.length * step * part.instrument->legato;
      // Multiplied, not assigned, so the balance between the instrument's layers stays as it is.
      voice.gain *= part.gain;
      mix.Add(voice, note.start * step, rng);
    }
  }
}

void AddDrums(Mix& mix, Rng& rng, const Score& score) {
  // The loop below takes the letter at i % kStepsPerBar, so a shorter pattern would read past its
  // end and a longer one would never play its tail.
  if (score.drums.size() != kStepsPerBar) {
    throw std::invalid_argument(score.name + ": the drum pattern is not one bar");
  }
  const std::size_t steps = score.chords.size() * kStepsPerBar;
  for (std::size_t i = 0; i < steps; ++i) {
    AddDrum(mix, rng, score.drums[i % kStepsPerBar], i * StepSeconds(score), score.drumGain);
  }
}

// Each repeat has 0.35 of the level of the one before. It has to stay below 1, or the echo would
// grow instead of dying out.
constexpr double kEchoFeedback = 0.35;

// A dotted-eighth feedback echo on a loop. Two passes over the circle let the tail of the
// loop's end echo into its start, as it will when the loop repeats.
std::vector<double> LoopEcho(const std::vector<double>& dry, std::size_t delay, double feedback) {
  // Holds the echo alone, so the caller can mix it at its own level beside the dry part.
  std::vector<double> wet(dry.size(), 0.0);
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < dry.size(); ++i) {
      // The size is added before the delay is taken off because the index is unsigned and would
      // wrap below zero. This needs a delay no longer than the loop. In the first pass the early
      // samples read zeros from the end of `wet`; in the second they find the finished tail there.
      const double back = wet[(i + dry.size() - delay) % dry.size()];
      // A click of 1 at sample 0 comes back as 0.35 after one delay and as 0.35 * 0.35 = 0.1225
      // after two.
      wet[i] = feedback * (dry[(i + dry.size() - delay) % dry.size()] + back);
    }
  }
  return wet;
}

Track Render(const Score& score) {
  const double loopSeconds = score.chords.size() * kStepsPerBar * StepSeconds(score);
  // Rounded once for the whole loop, so rounding errors do not add up over the bars.
  const auto length = static_cast<std::size_t>(std::lround(loopSeconds * kSampleRate));
  // Three steps, 0.5 s at 90 bpm, so the echo falls on the grid of sixteenths at any tempo.
  const auto echoDelay =
      static_cast<std::size_t>(std::lround(3 * StepSeconds(score) * kSampleRate));
  // One generator serves the parts and then the drums, in that order, so the same score gives the
  // same samples on each run.
  Rng rng(SeedFromName(score.name));
  Mix mix = Mix::Loop(length);
  for (const Part& part : score.parts) {
    // Each part is first rendered alone, so its echo repeats nothing of the other parts.
    Mix dry = Mix::Loop(length);
    AddPart(dry, rng, score, part);
    // Added at 1.0, since AddPart has already applied the part's gain. The echo is made from the
    // same samples and so follows that gain too.
    mix.Add(dry.Samples(), 1.0);
    if (part.echo > 0.0) mix.Add(LoopEcho(dry.Samples(), echoDelay, kEchoFeedback), part.echo);
  }
  // Drums go straight into the main mix and get no echo, which would blur the beat.
  AddDrums(mix, rng, score);
  // Comes last and is the same for all tracks, so the gains in a score only set the balance within
  // it.
  NormalizePeak(mix.Samples(), kMusicPeakDb);
  return {score.name, score.bpm, std::move(mix.Samples())};
}

// ---- Scores

// Home: calm, F major. A soft sine tune over a rolling arpeggio, a pad and slow bass.
Score MainMenu() {
  // One chord per bar: 16 bars of 16 steps at 90 bpm make a loop of about 42.7 s.
  const std::vector<std::string_view> chords = {"F",  "Dm", "Bb", "C",  "F",  "Dm", "Bb", "C",
                                                "Bb", "C",  "Am", "Dm", "Gm", "Bb", "C",  "C"};
  // A length carries on to the notes after it until a new one is given: "D5:8 C5:4 A4" is 8 + 4 +
  // 4 = 16 steps, one bar. The bar lines help the reader to check this.
  const std::string_view tune =
      "A4:4 C5 F5:6 E5:2 | D5:8 C5:4 A4 | Bb4:4 D5 F5 D5 | C5:12 .:4 | "
      "A4:4 C5 F5 G5 | A5:6 G5:2 F5:4 D5 | D5:4 F5 E5 D5 | C5:4 E5 G5:8 | "
      "F5:6 D5:2 Bb4:8 | G5:6 E5:2 C5:8 | A5:4 G5 E5 C5 | D5:12 .:4 | "
      "Bb4:4 D5 G5 F5 | F5:4 D5 Bb4 D5 | E5:4 G5 C6 Bb5 | G5:8 E5:4 .:4 |";
  // Each part lists its instrument, notes, gain and echo level.
  return {.name = "mainMenu1",
          .bpm = 90,
          .chords = chords,
          .parts = {{&kSoftLead, Melody(tune, chords.size()), 0.5, 0.25},
                    {&kPad, ChordPattern(chords, "1+3+5:16", 3), 0.16, 0.0},
                    {&kPluck, ChordPattern(chords, "1:2 5 8 10 12 10 8 5", 3), 0.3, 0.2},
                    {&kSoftBass, ChordPattern(chords, "1:8 5,:8", 2), 0.4, 0.0}},
          .drums = "k.x...x.k.x...x.",
          .drumGain = 0.45};
}

// Level list: curious, C major. Staccato marimba with chromatic neighbour notes, offbeat
// stabs and a walking pizzicato bass.
Score SelectLevel() {
  // At 100 bpm a step is 0.15 s and the 16 bars last 38.4 s.
  const std::vector<std::string_view> chords = {"C", "Am", "Dm", "G",  "C",  "Am", "F", "G",
                                                "F", "G",  "Em", "Am", "Dm", "F",  "G", "G"};
  const std::string_view tune =
      "E5:2 .:2 G5:2 .:2 C6:2 .:2 B5:2 G5:2 | A5:2 .:2 E5:2 .:2 C5:4 .:4 | "
      "D5:2 .:2 F5:2 .:2 A5:2 .:2 G#5:2 A5:2 | B5:2 .:2 G5:2 .:2 D5:4 .:4 | "
      "E5:2 G5:2 C6:2 .:2 E6:2 .:2 D6:2 C6:2 | B5:2 .:2 A5:2 .:2 E5:4 .:4 | "
      "F5:2 .:2 A5:2 C6:2 .:2 A5:2 F5:2 .:2 | G5:2 .:2 D5:2 .:2 F#5:2 G5:2 .:4 | "
      "A5:4 .:2 A5:2 G5:2 F5:2 .:4 | B5:4 .:2 B5:2 A5:2 G5:2 .:4 | "
      "G5:2 .:2 B5:2 .:2 E6:2 .:2 D#6:2 E6:2 | C6:2 .:2 A5:2 .:2 E5:4 .:4 | "
      "F5:2 .:2 A5:2 .:2 D6:2 .:2 C6:2 A5:2 | C6:2 .:2 A5:2 .:2 F5:4 .:4 | "
      "D6:2 .:2 B5:2 .:2 G5:2 .:2 A5:2 B5:2 | D6:4 .:4 G5:2 .:6 |";
  // The stabs fall on steps 6 and 14 of the bar, between the bass notes on 0, 6, 8 and 12, and
  // only the one on 6 meets a bass note.
  return {.name = "selectLevel1",
          .bpm = 100,
          .chords = chords,
          .parts = {{&kMarimba, Melody(tune, chords.size()), 0.5, 0.3},
                    {&kPad, ChordPattern(chords, "1+3+5:16", 3), 0.1, 0.0},
                    {&kPluck, ChordPattern(chords, ".:6 1+3+5:2 .:6 1+3+5:2", 4), 0.2, 0.0},
                    {&kPizzBass, ChordPattern(chords, "1:4 .:2 1:2 5,:4 3:4", 3), 0.5, 0.0}},
          .drums = "k.x.r.x.x.k.r.x.",
          .drumGain = 0.33};
}

// Play, first track: bouncy, C major. A soft square lead over an octave-jumping bass and
// offbeat chords.
Score Gameplay1() {
  // At 108 bpm the loop lasts about 35.6 s.
  const std::vector<std::string_view> chords = {"C",  "G", "Am", "F", "C", "G", "F", "G",
                                                "Am", "F", "C",  "G", "F", "G", "C", "G"};
  const std::string_view tune =
      "C5:2 E5:2 G5:2 E5:2 C6:3 B5:1 G5:4 | B5:2 .:2 D6:2 B5:2 G5:4 .:4 | "
      "A5:2 C6:2 E6:2 C6:2 A5:3 G5:1 E5:4 | F5:2 A5:2 C6:2 A5:2 F5:4 .:4 | "
      "E5:2 G5:2 C6:2 G5:2 E6:3 D6:1 C6:4 | D6:2 .:2 B5:2 G5:2 D5:4 .:4 | "
      "C6:2 A5:2 F5:2 A5:2 C6:2 D6:2 C6:2 A5:2 | B5:6 A5:2 G5:4 .:4 | "
      "E6:2 .:2 E6:2 D6:2 C6:2 .:2 A5:4 | F6:2 .:2 F6:2 E6:2 C6:2 .:2 A5:4 | "
      "G5:2 C6:2 E6:2 G6:2 E6:2 C6:2 G5:4 | D6:2 .:2 B5:2 .:2 G5:2 A5:2 B5:4 | "
      "C6:3 A5:1 F5:4 C6:3 A5:1 F5:4 | D6:3 B5:1 G5:4 D6:3 B5:1 G5:4 | "
      "E6:2 D6:2 C6:2 B5:2 C6:4 G5:4 | B5:2 .:2 D6:2 .:2 G5:4 .:4 |";
  // The chords sound on steps 2, 6, 10 and 14, halfway between the beats, while the bass moves
  // every two steps and the snare holds beats two and four.
  return {.name = "gameplay1",
          .bpm = 108,
          .chords = chords,
          .parts = {{&kChipLead, Melody(tune, chords.size()), 0.42, 0.15},
                    {&kPluck,
                     ChordPattern(chords, ".:2 1+3+5:2 .:2 1+3+5:2 .:2 1+3+5:2 .:2 1+3+5:2", 4),
                     0.2, 0.0},
                    {&kBounceBass, ChordPattern(chords, "1:2 8 5 8 1 8 5 8", 2), 0.35, 0.0}},
          .drums = "k.h.s.h.k.k.s.h.",
          .drumGain = 0.3};
}

// Play, second track: bouncy, G major. A bell-like lead in a 3-3-2 skip, a syncopated bass and
// a quiet running arpeggio.
Score Gameplay2() {
  // At 105 bpm the loop lasts about 36.6 s.
  const std::vector<std::string_view> chords = {"G", "Em", "C",  "D",  "G", "Em", "C", "D",
                                                "C", "D",  "Bm", "Em", "C", "Am", "D", "D"};
  const std::string_view tune =
      "D5:3 G5:3 B5:2 A5:2 G5:2 D5:4 | E5:3 G5:3 B5:2 D6:4 B5:4 | "
      "C6:3 B5:3 G5:2 E5:4 G5:4 | F#5:3 A5:3 D6:2 C6:2 A5:2 F#5:4 | "
      "B5:3 D6:3 G6:2 F#6:2 D6:2 B5:4 | G5:3 B5:3 E6:2 D6:2 B5:2 G5:4 | "
      "E6:2 D6:2 C6:2 B5:2 A5:2 G5:2 E5:4 | F#5:4 A5:4 D6:4 .:4 | "
      "G5:2 G5:2 .:2 E5:2 G5:2 C6:2 .:4 | A5:2 A5:2 .:2 F#5:2 A5:2 D6:2 .:4 | "
      "B5:3 A5:3 F#5:2 D5:4 F#5:4 | G5:3 F#5:3 E5:2 B4:4 E5:4 | "
      "C6:3 B5:3 A5:2 G5:2 E5:2 G5:4 | A5:3 C6:3 E6:2 D6:2 C6:2 A5:4 | "
      "F#5:2 A5:2 D6:2 F#6:2 E6:2 D6:2 C6:2 A5:2 | D6:4 C6:2 A5:2 F#5:4 .:4 |";
  // The bass lengths 3 + 3 + 2 fill half a bar and repeat. Its notes start on 0, 3, 6, 8, 11 and
  // 14, and the kicks on 0, 3, 8 and 11 land on four of them, so a change to one pattern should be
  // checked against the other.
  return {.name = "gameplay2",
          .bpm = 105,
          .chords = chords,
          .parts = {{&kBellLead, Melody(tune, chords.size()), 0.7, 0.2},
                    {&kPluck, ChordPattern(chords, "1:2 3 5 3 8 5 3 5", 4), 0.2, 0.0},
                    {&kBounceBass, ChordPattern(chords, "1:3 1:3 8:2 1:3 5:3 8:2", 2), 0.35, 0.0}},
          .drums = "k.hks.h.k.hks.hh",
          .drumGain = 0.3};
}

}  // namespace

std::vector<Track> MakeMusic() {
  // A tune, chord pattern or drum line that does not fit its bars throws from here, before any
  // track is returned.
  return {Render(MainMenu()), Render(SelectLevel()), Render(Gameplay1()), Render(Gameplay2())};
}

}  // namespace game::soundgen
