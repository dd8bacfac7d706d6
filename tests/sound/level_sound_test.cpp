/*
 * Checks the small sound components that sit on scene objects. PlayAudioClip acts when its object
 * is enabled and sends its clip to the shared manager's effects source, while LevelSound plays an
 * audio source on its own object when asked. Both obey the manager's sound switch, and the last
 * test covers their registration by name.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/component_type.h"
#include "game/sound/level_sound.h"
#include "game/sound/play_audio_clip.h"
#include "game/sound/register_sound_components.h"
#include "sound/sound_fixture.h"

namespace sound_test {
namespace {

using ::testing::IsEmpty;
using ::testing::SizeIs;

TEST_F(SoundTest, PlayAudioClipPlaysThroughTheManagerEachTimeItsObjectIsEnabled) {
  game::SoundManager& manager = Started();
  // Made inactive so that the clip is in place before the first enable.
  eng::GameObject& saw = scene.CreateGameObject("Saw", nullptr, false);
  saw.AddComponent<game::PlayAudioClip>().audioClip = Clip("Objects/sawBuzz");
  scene.WakeTree(saw);
  saw.SetActive(false);
  saw.SetActive(true);

  // Waking gave one shot and switching off and on gave the second. No frame runs in between, so
  // neither can have ended.
  auto shots = manager.audioSource->ActiveOneShots();
  ASSERT_THAT(shots, SizeIs(2));
  EXPECT_EQ(shots[0].clip->name(), "Sounds/Objects/sawBuzz");

  manager.SetSoundEnable(false);
  saw.SetActive(false);
  saw.SetActive(true);
  EXPECT_THAT(manager.audioSource->ActiveOneShots(), SizeIs(2));
}

TEST_F(SoundTest, PlayAudioClipWithNoManagerDoesNothing) {
  eng::GameObject& saw = scene.CreateGameObject("Saw", nullptr, false);
  saw.AddComponent<game::PlayAudioClip>().audioClip = Clip("Objects/sawBuzz");
  // This test never makes a manager, so the enable and the following frame must both cope without
  // one.
  scene.WakeTree(saw);
  Tick();
  SUCCEED();
}

TEST_F(SoundTest, LevelWinSoundStartsItsOwnSourceOnlyWhenSoundIsOn) {
  game::SoundManager& manager = Started();
  eng::GameObject& level = scene.CreateGameObject("Level", nullptr, false);
  eng::AudioSource& source = level.AddComponent<eng::AudioSource>();
  source.clip = Clip("levelWin");
  game::LevelSound& win = level.AddComponent<game::LevelSound>();
  scene.WakeTree(level);
  // LevelSound finds its source in Start, which needs a frame after waking.
  Tick();
  ASSERT_EQ(win.audioSource.Get(), &source) << "found on its own object at Start";

  manager.SetSoundEnable(false);
  win.PlayWinSound();
  EXPECT_FALSE(source.isPlaying());

  manager.SetSoundEnable(true);
  win.PlayWinSound();
  EXPECT_TRUE(source.isPlaying());
  EXPECT_THAT(source.ActiveOneShots(), IsEmpty()) << "played as the source's clip, not a one-shot";
}

TEST(RegisterSoundComponents, ListsTheThreeTypesByName) {
  eng::ComponentRegistry registry;
  game::RegisterSoundComponents(registry);
  EXPECT_NE(registry.Find("SoundManager"), nullptr);
  EXPECT_NE(registry.Find("PlayAudioClip"), nullptr);
  EXPECT_NE(registry.Find("LevelSound"), nullptr);
  // AudioSource is not among the three, so a caller that needs it registers it separately, as the
  // prefab test does.
  EXPECT_THAT(registry.All(), SizeIs(3));
}

}  // namespace
}  // namespace sound_test
