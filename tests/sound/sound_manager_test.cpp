/*
 * Drives the sound manager through effects, switches, music changes and volume dips, and reads the
 * outcome from its audio sources. Most tests take a manager that has already run Start, make a
 * request, then advance quarter-second frames and compare volumes. A music change is a fade that
 * swaps or stops the clip at its midpoint, whereas a dip only moves the volume and leaves the
 * track playing. The switches gate new requests; they do not by themselves stop what is sounding.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "game/settings/section_settings.h"
#include "sound/sound_fixture.h"

namespace sound_test {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatEq;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// ---- switches and effects ----

TEST_F(SoundTest, SwitchesReadAsOnWhenNothingIsStored) {
  game::SoundManager& manager = Started();
  EXPECT_TRUE(manager.SoundEnable());
  EXPECT_TRUE(manager.MusicEnable());
  // The fade tests build on this full volume of 1: a one-second fade in quarter-second frames
  // steps through 0.75, 0.5, 0.25 and 0.
  EXPECT_FLOAT_EQ(manager.volSound, 1);
  EXPECT_FLOAT_EQ(manager.backGroundSound->volume(), 1);
}

TEST_F(SoundTest, WritingASwitchPersistsItAndLeavesPlaybackAlone) {
  game::SoundManager& manager = Started();
  manager.PlayBackgroundSound(manager.listMusicMainMenu);
  manager.PlayAudioClip(manager.shoot);

  manager.SetSoundEnable(false);
  manager.SetMusicEnable(false);

  // Read through the settings class and not the manager, which shows that the value went beyond
  // the manager's own fields.
  EXPECT_FALSE(game::SectionSettings::SoundEnable());
  EXPECT_FALSE(game::SectionSettings::MusicEnable());
  // No frame has run since the shot started, so it cannot have ended by itself.
  EXPECT_THAT(manager.audioSource->ActiveOneShots(), SizeIs(1)) << "a playing effect is not cut";
  EXPECT_TRUE(manager.backGroundSound->isPlaying());
  EXPECT_FALSE(manager.coFadeBackgroundSound.IsRunning()) << "the music switch alone fades nothing";
}

TEST_F(SoundTest, EffectsOverlapOnTheEffectsSourceAtVolSound) {
  game::SoundManager& manager = Started();
  manager.PlayAudioClip(manager.shoot);
  manager.PlayAudioClip(manager.swing);
  auto shots = manager.audioSource->ActiveOneShots();
  ASSERT_THAT(shots, SizeIs(2));
  EXPECT_EQ(shots[0].clip, manager.shoot);
  EXPECT_EQ(shots[1].clip, manager.swing);
  EXPECT_FLOAT_EQ(shots[1].volumeScale, 1);
}

TEST_F(SoundTest, RandomClipIsTheOneAtTheDrawnIndex) {
  game::SoundManager& manager = Started();
  // Seeding twice with the same value makes the manager's draw repeat the one made here. The upper
  // bound 3 is exclusive, giving indices 0 to 2 for the three clips. Shots pile up because no
  // frame runs, so the newest is at the back.
  for (uint64_t seed : {1u, 2u, 3u, 4u}) {
    eng::Random::InitState(seed);
    int expected = eng::Random::Range(0, 3);
    eng::Random::InitState(seed);
    manager.PlayRandomAudioClip(manager.listDialogLose);
    EXPECT_EQ(manager.audioSource->ActiveOneShots().back().clip, manager.listDialogLose[expected])
        << "seed " << seed;
  }
}

TEST_F(SoundTest, SoundOffDropsEveryEffectAndDrawsNoRandomNumber) {
  game::SoundManager& manager = Started();
  manager.SetSoundEnable(false);
  // Records the first number that seed 9 gives, then rewinds. If a dropped request drew even once,
  // the final draw would be the second number of the sequence.
  eng::Random::InitState(9);
  int firstDraw = eng::Random::Range(0, 1000);
  eng::Random::InitState(9);

  manager.PlayAudioClip(manager.shoot);
  manager.PlayRandomAudioClip(manager.listDialogWin);
  manager.PlayNextPageLevel();

  EXPECT_THAT(manager.audioSource->ActiveOneShots(), IsEmpty());
  EXPECT_FALSE(manager.nextPageLevelAudioSource->isPlaying());
  EXPECT_EQ(eng::Random::Range(0, 1000), firstDraw) << "the generator was not touched";
}

TEST_F(SoundTest, WinAndLoseWithSoundOffPlayNoClipButStillDipTheMusic) {
  game::SoundManager& manager = Started();
  manager.PlayBackgroundSound(manager.listMusicGamePlay);
  manager.SetSoundEnable(false);
  manager.PlayWin();
  // The source was at 1 and no frame has run, so this drop of 0.25 happened inside PlayWin even
  // though sound is off.
  EXPECT_FLOAT_EQ(manager.backGroundSound->volume(), 0.75f) << "the dip's first step runs at once";
  manager.PlayLose();
  EXPECT_THAT(manager.audioSource->ActiveOneShots(), IsEmpty());
}

TEST_F(SoundTest, WinPlaysOneDialogClip) {
  game::SoundManager& manager = Started();
  manager.PlayWin();
  auto shots = manager.audioSource->ActiveOneShots();
  ASSERT_THAT(shots, SizeIs(1));
  // The choice is random and unseeded here, so the test accepts whichever clip of the list was
  // drawn.
  EXPECT_THAT(manager.listDialogWin, ::testing::Contains(shots[0].clip));
}

TEST_F(SoundTest, PageTurnIsNotRestartedWhilePlaying) {
  game::SoundManager& manager = Started();
  eng::AudioSource& page = *manager.nextPageLevelAudioSource;
  float length = page.clip->length();

  manager.PlayNextPageLevel();
  // The two ticks add up to 1.1 lengths. The first start ends at 1.0, while a restart at 0.5 would
  // last until 1.5 and still be playing at the check.
  scene.Tick(length * 0.5f);
  manager.PlayNextPageLevel();  // a second drag while it still sounds
  scene.Tick(length * 0.6f);
  EXPECT_FALSE(page.isPlaying()) << "it ended on its first start's time";

  manager.PlayNextPageLevel();
  EXPECT_TRUE(page.isPlaying()) << "a drag after the end starts it again";
}

// ---- single instance ----

TEST_F(SoundTest, LaterManagerDestroysItselfAndTheFirstSurvivesSceneLoads) {
  game::SoundManager& first = Started();
  // Stored before the second manager exists, so the second one can read it while waking, ahead of
  // any frame.
  first.SetSoundEnable(false);
  game::SoundManager& second = MakeManager("Second");
  EXPECT_FALSE(second.soundEnable) << "a duplicate still loads the switches";
  // The duplicate's object is looked up only after a frame has passed; the instance must still be
  // the first manager.
  Tick();
  EXPECT_EQ(scene.Find("Second"), nullptr);
  EXPECT_EQ(game::SoundManager::instance.Get(), &first);

  // The first manager has to outlive this unload, and the frame after it, with the instance still
  // pointing at it.
  scene.UnloadNonPersistent();
  Tick();
  EXPECT_EQ(game::SoundManager::instance.Get(), &first);
  EXPECT_NE(scene.Find("SoundManager"), nullptr);
}

TEST_F(SoundTest, DestroyedManagerLeavesNoInstance) {
  game::SoundManager& manager = Started();
  eng::Destroy(manager.gameObject());
  // Let a frame pass so that the destruction has taken effect before the instance is read.
  Tick();
  EXPECT_EQ(game::SoundManager::instance.Get(), nullptr);
}

// ---- music ----

TEST_F(SoundTest, FirstMusicRequestStartsATrackAtOnce) {
  game::SoundManager& manager = Started();
  manager.PlayBackgroundSound(manager.listMusicSelectLevel);
  // No track was playing, so there is nothing to fade out and the clip is set within the call.
  EXPECT_EQ(manager.backGroundSound->clip, manager.listMusicSelectLevel[0]);
  EXPECT_TRUE(manager.backGroundSound->isPlaying());
  EXPECT_FLOAT_EQ(manager.backGroundSound->volume(), 1);
  EXPECT_FALSE(manager.coFadeBackgroundSound.IsRunning());
}

TEST_F(SoundTest, MusicRequestsWhileMusicIsOffAreDropped) {
  game::SoundManager& manager = Started();
  manager.SetMusicEnable(false);
  manager.PlayBackgroundSound(manager.listMusicGamePlay);
  // The request is not remembered either: no clip is left on the source for later.
  EXPECT_EQ(manager.backGroundSound->clip, nullptr);
  EXPECT_FALSE(manager.backGroundSound->isPlaying());
}

TEST_F(SoundTest, ChangingMusicFadesOutSwitchesAtTheMidpointAndFadesIn) {
  game::SoundManager& manager = Started();
  manager.PlayBackgroundSound(manager.listMusicMainMenu);
  manager.PlayBackgroundSound(manager.listMusicSelectLevel);
  EXPECT_FLOAT_EQ(manager.backGroundSound->volume(), 0.75f) << "first step at once";
  EXPECT_TRUE(manager.coFadeBackgroundSound.IsRunning());

  std::vector<float> volumes;
  std::vector<bool> switched;
  for (int i = 0; i < 9; ++i) {
    Tick();
    volumes.push_back(manager.backGroundSound->volume());
    switched.push_back(manager.backGroundSound->clip == manager.listMusicSelectLevel[0]);
  }
  // The call itself made the step to 0.75. Frames 1 to 3 finish the fade-out at 0, frame 4 swaps
  // the clip and already rises to 0.25, and frame 7 reaches 1. The last two frames show that it
  // stays there.
  EXPECT_THAT(volumes, ElementsAre(FloatEq(0.5f), FloatEq(0.25f), FloatEq(0), FloatEq(0.25f),
                                   FloatEq(0.5f), FloatEq(0.75f), FloatEq(1), FloatEq(1), FloatEq(1)));
  EXPECT_THAT(switched, ElementsAre(false, false, false, true, true, true, true, true, true));
  EXPECT_TRUE(manager.backGroundSound->isPlaying());
  EXPECT_FALSE(manager.coFadeBackgroundSound.IsRunning());
}

TEST_F(SoundTest, TurningMusicOffFadesOutStopsClearsAndFadesTheSilentSourceBackUp) {
  game::SoundManager& manager = Started();
  manager.PlayBackgroundSound(manager.listMusicGamePlay);
  manager.SetMusicEnable(false);
  manager.UpdateMusicBG();

  // UpdateMusicBG already took the step to 0.75, so three frames are enough to reach silence.
  EXPECT_THAT(MusicVolumes(manager, 3), ElementsAre(FloatEq(0.5f), FloatEq(0.25f), FloatEq(0)));
  EXPECT_TRUE(manager.backGroundSound->isPlaying()) << "still playing, silent, before the midpoint";
  // The fourth frame is the midpoint: it stops the source, clears the clip and takes the first
  // upward step to 0.25, which is why the next volumes start at 0.5.
  Tick();
  EXPECT_FALSE(manager.backGroundSound->isPlaying());
  EXPECT_EQ(manager.backGroundSound->clip, nullptr);
  EXPECT_THAT(MusicVolumes(manager, 4), ElementsAre(FloatEq(0.5f), FloatEq(0.75f), FloatEq(1), FloatEq(1)));
  EXPECT_FALSE(manager.coFadeBackgroundSound.IsRunning());

  manager.SetMusicEnable(true);
  manager.UpdateMusicBG();
  // With the clip cleared, this acts like a first request. UpdateMusicBG picks the main menu list,
  // not the gameplay list that was playing before.
  EXPECT_EQ(manager.backGroundSound->clip, manager.listMusicMainMenu[0]) << "at once, no fade";
  EXPECT_FALSE(manager.coFadeBackgroundSound.IsRunning());
}

TEST_F(SoundTest, TurningMusicBackOnDuringTheFadeOutReplacesTheStop) {
  game::SoundManager& manager = Started();
  manager.PlayBackgroundSound(manager.listMusicGamePlay);
  manager.SetMusicEnable(false);
  manager.UpdateMusicBG();
  // Two frames bring the old fade to 0.25, two frames short of its stop. The nine frames checked
  // below run well past that point, so a stop left pending would show.
  Tick(2);
  manager.SetMusicEnable(true);
  manager.UpdateMusicBG();
  // The volume jumps up from 0.25, since the new fade does not continue from where the old one
  // was.
  EXPECT_FLOAT_EQ(manager.backGroundSound->volume(), 0.75f) << "the new fade starts from volSound";

  for (int i = 0; i < 9; ++i) {
    Tick();
    ASSERT_TRUE(manager.backGroundSound->isPlaying()) << "frame " << i << ": the stop never ran";
  }
  EXPECT_EQ(manager.backGroundSound->clip, manager.listMusicMainMenu[0]);
  EXPECT_FLOAT_EQ(manager.backGroundSound->volume(), 1);
}

TEST_F(SoundTest, RequestingThePlayingListStillFadesAndRestartsTheTrack) {
  game::SoundManager& manager = Started();
  eng::AudioSource& music = *manager.backGroundSound;
  music.loop = false;  // a track shorter than the fade shows whether it was started again
  game::SoundManager::ClipList shortTrack = {Clip("shoot")};
  manager.PlayBackgroundSound(shortTrack);
  manager.PlayBackgroundSound(shortTrack);
  // Three frames are 0.75 s, longer than this clip. With looping off it ends by itself before the
  // midpoint, so playing again afterwards can only come from a new start.
  Tick(3);
  EXPECT_FALSE(music.isPlaying()) << "the first play ran out during the fade-out";
  EXPECT_FLOAT_EQ(music.volume(), 0);
  Tick();
  EXPECT_TRUE(music.isPlaying()) << "started again at the midpoint";
  EXPECT_EQ(music.clip, shortTrack[0]);
}

// ---- dips ----

TEST_F(SoundTest, EndOfLevelDipGoesDownOverTwoSecondsAndUpFromFourSeconds) {
  game::SoundManager& manager = Started();
  manager.PlayBackgroundSound(manager.listMusicGamePlay);
  manager.SetMusicEnable(false);  // the dip ignores the switch
  manager.PauseMusicSound();

  // The tweens use the default easing, out-quad: 1 s into the 2 s fall it is 0.75 done.
  std::vector<float> v = MusicVolumes(manager, 21);
  // Entry i is the volume after (i + 1) quarter seconds, so v[3] is at 1 s. Halfway through the
  // fall, out-quad gives 1 - 0.5 * 0.5 = 0.75 done, leaving 0.25.
  EXPECT_FLOAT_EQ(v[3], 0.25f);   // 1 s
  EXPECT_FLOAT_EQ(v[7], 0);       // 2 s
  EXPECT_FLOAT_EQ(v[15], 0);      // 4 s: the rise has been made, it moves from the next frame
  // Halfway through the one-second rise the same easing is 0.75 done, now counted up from 0.
  EXPECT_FLOAT_EQ(v[17], 0.75f);  // 4.5 s
  EXPECT_FLOAT_EQ(v[19], 1);      // 5 s
  EXPECT_FLOAT_EQ(v[20], 1);
}

TEST_F(SoundTest, ResultDialogDipGoesDownOverOneSecondAndUpAfterThree) {
  game::SoundManager& manager = Started();
  manager.PlayBackgroundSound(manager.listMusicGamePlay);
  manager.ControlBGM();
  EXPECT_FLOAT_EQ(manager.backGroundSound->volume(), 0.75f);

  std::vector<float> v = MusicVolumes(manager, 15);
  EXPECT_THAT(std::vector<float>(v.begin(), v.begin() + 3),
              ElementsAre(FloatEq(0.5f), FloatEq(0.25f), FloatEq(0)));
  // v[10] is 2.75 s after the call and v[11] is 3 s after it. The delay thus counts from the call
  // and not from the end of the fall, and v[14] is back at 1.
  EXPECT_FLOAT_EQ(v[10], 0) << "down until the 3 s delay has passed";
  EXPECT_THAT(std::vector<float>(v.begin() + 11, v.end()),
              ElementsAre(FloatEq(0.25f), FloatEq(0.5f), FloatEq(0.75f), FloatEq(1)));
  EXPECT_FALSE(manager.coFadeBackgroundSound.IsRunning()) << "the dip is not a music change";
}

}  // namespace
}  // namespace sound_test
