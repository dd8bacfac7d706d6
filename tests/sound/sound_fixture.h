#pragma once
// A sound manager as the game scene authors it: its three sources on child objects, the real
// clips, woken like a loaded template. Frames are a quarter second so fade steps are exact.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "game/sound/sound_manager.h"
#include "settings/settings_fixture.h"

namespace sound_test {

class SoundTest : public test::FreshStore {
 protected:
  static constexpr float kStep = 0.25f;

  void SetUp() override {
    FreshStore::SetUp();
    eng::Time::Reset();
    eng::AudioDevice::Init(true);
  }
  void TearDown() override {
    eng::Time::Reset();
    FreshStore::TearDown();
  }

  static std::shared_ptr<eng::AudioClip> Clip(const std::string& name) {
    auto clip = eng::AudioClip::LoadAsset(name);
    EXPECT_TRUE(clip) << name;
    return clip;
  }

  eng::AudioSource& AddSource(eng::GameObject& parent, const std::string& name) {
    return scene.CreateGameObject(name, &parent.transform(), false).AddComponent<eng::AudioSource>();
  }

  // Made asleep, filled, then woken, as the template loader does. Start runs on the next Tick.
  game::SoundManager& MakeManager(const std::string& name = "SoundManager") {
    eng::GameObject& root = scene.CreateGameObject(name, nullptr, false);
    auto& manager = root.AddComponent<game::SoundManager>();
    manager.audioSource = &AddSource(root, "Effects");
    eng::AudioSource& music = AddSource(root, "Music");
    music.loop = true;
    manager.backGroundSound = &music;
    eng::AudioSource& page = AddSource(root, "NextPage");
    page.clip = Clip("nextPage");
    manager.nextPageLevelAudioSource = &page;
    manager.listMusicMainMenu = {Clip("Music/mainMenu1")};
    manager.listMusicSelectLevel = {Clip("Music/selectLevel1")};
    manager.listMusicGamePlay = {Clip("Music/gameplay1"), Clip("Music/gameplay2")};
    manager.listDialogWin = {Clip("DialogWin/win1"), Clip("DialogWin/win2"), Clip("DialogWin/win3")};
    manager.listDialogLose = {Clip("DialogLose/lose1"), Clip("DialogLose/lose2"), Clip("DialogLose/lose3")};
    manager.shoot = Clip("shoot");
    manager.swing = Clip("swing");
    scene.WakeTree(root);
    return manager;
  }

  // A started manager.
  game::SoundManager& Started() {
    game::SoundManager& manager = MakeManager();
    Tick();
    return manager;
  }

  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene.Tick(kStep);
  }
  // The music volume after each of `frames` frames.
  std::vector<float> MusicVolumes(game::SoundManager& manager, int frames) {
    std::vector<float> out;
    for (int i = 0; i < frames; ++i) {
      Tick();
      out.push_back(manager.backGroundSound->volume());
    }
    return out;
  }

  eng::LogCapture quiet;
  eng::Scene scene;
};

}  // namespace sound_test
