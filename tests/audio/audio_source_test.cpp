/*
 * Checks clip lengths and the playing state of AudioSource on a silent device. Playback is
 * followed through scene ticks, so a test starts a sound, advances the scene in small steps and
 * asks what is still playing.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace {

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Time::Reset();
    eng::AudioDevice::Init(true);
    shot = eng::AudioClip::LoadAsset("shoot");
    music = eng::AudioClip::LoadAsset("Music/gameplay1");
    ASSERT_TRUE(shot && music);
  }
  void Advance(float seconds) {
    // The small margin absorbs rounding in the summed steps, so 0.3 seconds runs three ticks and
    // not four.
    for (float t = 0; t < seconds - 1e-6f; t += 0.1f) scene.Tick(0.1f);
  }
  eng::Scene scene;
  std::shared_ptr<eng::AudioClip> shot, music;
};

TEST_F(AudioSourceTest, ClipsKnowTheirLengthWithoutADevice) {
  EXPECT_TRUE(eng::AudioDevice::IsSilent());
  EXPECT_NEAR(shot->length(), 0.28f, 0.02f);
  EXPECT_GT(music->length(), 30.0f);
}

TEST_F(AudioSourceTest, PlayRunsForTheClipLengthUnlessLooping) {
  auto& source = scene.CreateGameObject("src").AddComponent<eng::AudioSource>();
  source.clip = shot;
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  // The clip lasts about 0.28 s, so three ticks of 0.1 s take it past its end.
  Advance(0.3f);
  EXPECT_FALSE(source.isPlaying());

  source.loop = true;
  source.Play();
  Advance(5);
  EXPECT_TRUE(source.isPlaying());
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndExpire) {
  auto& source = scene.CreateGameObject("src").AddComponent<eng::AudioSource>();
  source.PlayOneShot(shot, 0.5f);
  Advance(0.1f);
  source.PlayOneShot(shot, 1.0f);
  auto active = source.ActiveOneShots();
  ASSERT_EQ(active.size(), 2u);
  EXPECT_FLOAT_EQ(active[0].volumeScale, 0.5f);
  // The first one-shot is now 0.3 s old and past its 0.28 s, while the second is only 0.2 s old.
  Advance(0.2f);
  EXPECT_EQ(source.ActiveOneShots().size(), 1u) << "the first one-shot ended";
}

TEST_F(AudioSourceTest, DeactivationStopsPlayback) {
  auto& source = scene.CreateGameObject("src").AddComponent<eng::AudioSource>();
  source.clip = music;
  source.Play();
  // No time passes and the music is over 30 s long, so only the deactivation can have stopped it.
  source.gameObject().SetActive(false);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, MissingClipLogsAndYieldsNull) {
  eng::LogCapture log;
  EXPECT_EQ(eng::AudioClip::LoadAsset("no-such-sound"), nullptr);
  EXPECT_GE(log.Count(eng::LogLevel::Error), 1);
}

}  // namespace
