/*
 * Checks the sound generator at two levels: finished effects and tracks are measured for length,
 * peak level and clean edges, while the mixer, envelope, note text and WAV code get small inputs
 * with known answers. The tests on finished sounds share one cached rendering of each set, made on
 * first use, so they do not depend on running in a given order. The repeat test renders a second
 * set of effects to compare with the cached one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "effects.h"
#include "music.h"
#include "notation.h"
#include "synth.h"
#include "wav.h"

namespace game::soundgen {
namespace {

double Seconds(const std::vector<double>& samples) {
  return static_cast<double>(samples.size()) / kSampleRate;
}

// Rendered once: the music takes a moment.
const std::vector<Effect>& Effects() {
  // A function-local static is built on the first call and lives until exit, so the returned
  // reference stays valid across tests.
  static const std::vector<Effect> effects = MakeEffects();
  return effects;
}

const std::vector<Track>& Music() {
  static const std::vector<Track> music = MakeMusic();
  return music;
}

TEST(Effects, AreShortSoftAndStartAndEndInSilence) {
  ASSERT_FALSE(Effects().empty());
  for (const Effect& effect : Effects()) {
    SCOPED_TRACE(effect.path);
    const double limit = effect.path == "firework.wav" ? 1.2 : 0.5;
    EXPECT_LT(Seconds(effect.samples), limit);
    // The 1e-9 leaves room for rounding in the decibel conversion.
    EXPECT_LE(PeakDb(effect.samples), -6.0 + 1e-9);
    EXPECT_GT(PeakDb(effect.samples), -14.0);
    EXPECT_NEAR(effect.samples.front(), 0.0, 1e-3);
    EXPECT_NEAR(effect.samples.back(), 0.0, 1e-9);
  }
}

TEST(Effects, RenderTheSameSamplesEveryTime) {
  const std::vector<Effect> again = MakeEffects();
  ASSERT_EQ(again.size(), Effects().size());
  for (std::size_t i = 0; i < again.size(); ++i) {
    // Exact equality of doubles is intended: random state carried over from one call to the next
    // would show up here as different noise.
    EXPECT_EQ(again[i].samples, Effects()[i].samples) << again[i].path;
  }
}

TEST(Music, TracksAreQuietLoopsOfThirtyToSixtySeconds) {
  ASSERT_EQ(Music().size(), 4u);
  for (const Track& track : Music()) {
    SCOPED_TRACE(track.name);
    EXPECT_GE(Seconds(track.samples), 30.0);
    EXPECT_LE(Seconds(track.samples), 60.0);
    EXPECT_GE(track.bpm, 90);
    EXPECT_LE(track.bpm, 120);
    EXPECT_NEAR(PeakDb(track.samples), kMusicPeakDb, 1e-9);
  }
}

TEST(Music, LoopEndJoinsItsStartWithoutAJump) {
  for (const Track& track : Music()) {
    SCOPED_TRACE(track.name);
    // Notes still sounding at the end have wrapped onto the start, so the join is an ordinary
    // step of the waveform, far below the largest one inside the loop.
    EXPECT_LT(JoinStep(track.samples), 0.25 * LargestStep(track.samples));
  }
}

// The tone lasts 0.008 + 0.002 = 0.010 s, about 441 samples, and starts at 300 in a loop of 400.
// Its sample 100 therefore lands on index 0, and its sample 400 lands on index 300, on top of its
// own beginning, so both kinds of overlap are covered.
TEST(Mix, LoopFoldsANoteThatRunsPastItsEndOntoItsStart) {
  const Voice tone{.wave = Wave::Sine,
                   .freq = 441.0,
                   .env = {.attack = 0.002, .decay = 0.0, .sustain = 1.0, .release = 0.002},
                   .gate = 0.008};
  Rng rng(1);
  Mix flat = Mix::OneShot();
  flat.Add(tone, 0.0, rng);
  ASSERT_GT(flat.Samples().size(), 400u);  // long enough to wrap onto its own beginning
  Mix loop = Mix::Loop(400);
  // Add rounds the start time to the nearest sample, which brings this quotient back to exactly
  // 300.
  loop.Add(tone, 300.0 / kSampleRate, rng);
  // Repeating the loop must give the note exactly as one flat rendering would.
  std::vector<double> folded(400, 0.0);
  // Builds the expected loop by hand from the flat rendering, summing where indices coincide.
  for (std::size_t j = 0; j < flat.Samples().size(); ++j)
    folded[(300 + j) % 400] += flat.Samples()[j];
  for (std::size_t i = 0; i < 400; ++i) EXPECT_NEAR(loop.Samples()[i], folded[i], 1e-12) << i;
}

TEST(Envelope, RisesHoldsAndFallsToExactlyZero) {
  const Envelope env{.attack = 0.1, .decay = 0.2, .sustain = 0.5, .release = 0.4};
  struct Case {
    double t;
    double level;
  };
  // With the gate at 0.5, t = 0.2 is halfway through the decay: 0.5 + 0.5 * 0.5 * 0.5 = 0.625. At
  // t = 0.7 the release is halfway: 0.5 * 0.5 * 0.5 = 0.125. The last two cases sit at the end of
  // the release and well past it.
  const Case cases[] = {{0.0, 0.0}, {0.05, 0.5},  {0.1, 1.0}, {0.2, 0.625}, {0.3, 0.5},
                        {0.5, 0.5}, {0.7, 0.125}, {0.9, 0.0}, {2.0, 0.0}};
  for (const Case& c : cases) {
    EXPECT_NEAR(env.Level(c.t, 0.5), c.level, 1e-12) << "t = " << c.t;
  }
  // A gate shorter than the attack releases from where the rise had got to.
  EXPECT_NEAR(env.Level(0.25, 0.05), 0.5 * 0.5 * 0.5, 1e-12);
}

TEST(Notation, ReadsNotesChordsRestsAndCarriedLengths) {
  EXPECT_EQ(NoteNumber("C4"), 60);
  EXPECT_EQ(NoteNumber("A4"), 69);
  EXPECT_EQ(NoteNumber("F#3"), 54);
  EXPECT_EQ(NoteNumber("Bb2"), 46);
  EXPECT_EQ(NoteNumber("B5"), 83);

  // E5 has no length of its own and takes 2 from C5, so the events start at 0, 2, 4 and 8 and the
  // closing bar line falls on step 16.
  const std::vector<Event> events = ParseEvents("C5:2 E5 .:4 C4+G4:8 |");
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[1].start, 2);
  EXPECT_EQ(events[1].length, 2);
  EXPECT_TRUE(events[2].pitches.empty());
  EXPECT_EQ(events[3].pitches, (std::vector<std::string>{"C4", "G4"}));
  EXPECT_EQ(TotalSteps(events), 16);
}

TEST(Notation, RejectsMalformedTokensAndShortBars) {
  for (const char* text : {"H4", "C", "C#", "C4:x", "C4:0", "C4:4 |", "C4:16 D4:2 | E4:14"}) {
    EXPECT_THROW(
        {
          for (const Event& event : ParseEvents(text)) {
            // ParseEvents does not look inside pitch names, so "H4", "C" and "C#" throw only when
            // NoteNumber reads them; the other texts throw while parsing.
            for (const std::string& pitch : event.pitches) NoteNumber(pitch);
          }
        },
        std::invalid_argument)
        << text;
  }
}

TEST(Wav, RoundTripsMonoSixteenBitAndClampsOverload) {
  const std::vector<double> samples = {0.0, 0.5, -0.5, 1.0, -1.0, 1.7, -3.0};
  const std::vector<std::uint8_t> bytes = EncodeWav(samples);
  ASSERT_EQ(bytes.size(), 44u + 2 * samples.size());
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
  EXPECT_EQ(bytes[22], 1);                       // mono
  // The rate is stored low byte first, so the second byte is shifted up before the two are joined.
  EXPECT_EQ(bytes[24] | bytes[25] << 8, 44100);  // sample rate
  EXPECT_EQ(bytes[34], 16);                      // bits per sample

  const std::vector<double> back = DecodeWav(bytes);
  const std::vector<double> expected = {0.0, 0.5, -0.5, 1.0, -1.0, 1.0, -1.0};
  ASSERT_EQ(back.size(), expected.size());
  // One 16-bit step is about 3e-5, so 1e-4 accepts rounding to a sample value but not a real level
  // error.
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(back[i], expected[i], 1e-4) << i;
}

}  // namespace
}  // namespace game::soundgen
