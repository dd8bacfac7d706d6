// The sound manager the game scene places, with the real clips.
#include <gtest/gtest.h>

#include "engine/content/instantiate.h"
#include "game/sound/register_sound_components.h"
#include "sound/sound_fixture.h"

namespace sound_test {
namespace {

TEST_F(SoundTest, PrefabWiresEveryClipAndSourceAndTheMusicLoops) {
  // The prefab names its components, so their types must be in the global registry before it is
  // instantiated. The sound registration does not include AudioSource.
  eng::ComponentRegistry::Global().Add<eng::AudioSource>();
  game::RegisterSoundComponents(eng::ComponentRegistry::Global());
  eng::GameObject* root = eng::Instantiate("Prefabs/SoundManager");
  ASSERT_NE(root, nullptr);
  game::SoundManager* manager = root->GetComponent<game::SoundManager>();
  ASSERT_NE(manager, nullptr);
  // Holds before any frame has run, so the manager claims the instance while it is being
  // instantiated.
  EXPECT_EQ(game::SoundManager::instance.Get(), manager);

  for (const auto* list : {&manager->listMusicGamePlay, &manager->listMusicMainMenu, &manager->listMusicSelectLevel,
                           &manager->listDialogWin, &manager->listDialogLose}) {
    // Needed because the loop below would pass without checking anything on an empty list.
    EXPECT_FALSE(list->empty());
    for (const auto& clip : *list) EXPECT_NE(clip, nullptr);
  }
  // Pointers to the fields avoid copying the shared clips.
  for (const auto* clip : {&manager->choiceLevel, &manager->hintButton, &manager->mainButton, &manager->playButton,
                           &manager->settingButtonOpen, &manager->settingButtonClose, &manager->swing,
                           &manager->shoot, &manager->endSwing, &manager->firework})
    EXPECT_NE(*clip, nullptr);
  // Stops the test here if a source is missing, since the lines below dereference them.
  ASSERT_TRUE(manager->audioSource && manager->backGroundSound && manager->nextPageLevelAudioSource);
  // Music fades change the volume of their source, so effects sharing it would fade too.
  EXPECT_NE(manager->audioSource.Get(), manager->backGroundSound.Get());
  EXPECT_TRUE(manager->backGroundSound->loop) << "the tracks are made to be looped";
  EXPECT_FALSE(manager->nextPageLevelAudioSource->loop);
  EXPECT_EQ(manager->nextPageLevelAudioSource->clip->name(), "Sounds/nextPage");
}

}  // namespace
}  // namespace sound_test
