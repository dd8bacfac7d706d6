#pragma once
// The one owner of the game's music and effects: three playback sources, the authored clips the
// rest of the game plays by field, the two persisted switches, and the fixed fades around music
// changes, the end of a level and the result dialogs.
//
//   if (game::SoundManager* sound = game::SoundManager::instance.Get())
//     sound->PlayAudioClip(sound->shoot);
//
// Sections: authored clips and sources, switches, effects, music, lifecycle.
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/tasks/sequence.h"
#include "engine/tasks/sequence_runner.h"

namespace game {

class SoundManager final : public eng::Component {
 public:
  using ClipList = std::vector<std::shared_ptr<eng::AudioClip>>;
  // Wakes before the other components of its load, so objects enabled with it find `instance`.
  static constexpr int kExecutionOrder = -100;

  // The live manager: the first one to wake. Null before that and once it is deleted.
  static inline eng::Handle<SoundManager> instance;

  ClipList listMusicGamePlay;
  ClipList listMusicMainMenu;
  ClipList listMusicSelectLevel;
  ClipList listDialogWin;  // one is picked at random
  ClipList listDialogLose;

  eng::Handle<eng::AudioSource> audioSource;               // effects, as overlapping one-shots
  eng::Handle<eng::AudioSource> backGroundSound;           // music: at most one track
  eng::Handle<eng::AudioSource> nextPageLevelAudioSource;  // the level list's page turn, own clip

  std::shared_ptr<eng::AudioClip> choiceLevel;
  std::shared_ptr<eng::AudioClip> hintButton;
  std::shared_ptr<eng::AudioClip> mainButton;
  std::shared_ptr<eng::AudioClip> playButton;
  std::shared_ptr<eng::AudioClip> settingButtonOpen;
  std::shared_ptr<eng::AudioClip> settingButtonClose;
  std::shared_ptr<eng::AudioClip> swing;
  std::shared_ptr<eng::AudioClip> shoot;
  std::shared_ptr<eng::AudioClip> endSwing;
  std::shared_ptr<eng::AudioClip> firework;

  // Run-time state.
  float volSound = 1;  // effects' volume scale and the music's full level; 1 from Start on
  bool soundEnable = true;
  bool musicEnable = true;
  eng::SequenceHandle coFadeBackgroundSound;  // the music change or stop now running

  // Switches. Writing persists at once; it neither stops effects nor starts or stops music.
  bool SoundEnable() const { return soundEnable; }
  void SetSoundEnable(bool value);
  bool MusicEnable() const { return musicEnable; }
  void SetMusicEnable(bool value);

  // Effects. All are dropped, unqueued, while the sound switch is off.
  void PlayAudioClip(const std::shared_ptr<eng::AudioClip>& audio);
  // Draws no random number while the sound switch is off.
  void PlayRandomAudioClip(const ClipList& listAudioClip);
  // Starts the page turn unless it is still playing.
  void PlayNextPageLevel();
  // ControlBGM, then a random dialog clip.
  void PlayWin();
  void PlayLose();

  // Music.
  // A random track of `listBg`: at once when none is loaded, else through a 2 s fade whose
  // midpoint switches the track. Dropped while the music switch is off.
  void PlayBackgroundSound(const ClipList& listBg);
  // Fades out, stops and clears the track, fades the silent source back up; ignores the switch.
  void StopMusicSound();
  // The home-screen music when the music switch is on, otherwise StopMusicSound.
  void UpdateMusicBG();
  // The end-of-level dip: down over 2 s, back up over 1 s from 4 s after the call.
  void PauseMusicSound();
  // The result-dialog dip: down over 1 s, back up over 1 s from 3 s after the call.
  void ControlBGM();
  void SoundBackground();
  void UpdateVolume();

  // Fades `source` out over half of `duration`, runs `callback` (if any) at the midpoint and
  // fades back in over the other half. Not started: run it with eng::StartSequence.
  eng::Sequence IEFadeInSound(eng::Handle<eng::AudioSource> source, float duration,
                              std::function<void()> callback);
  // The two halves of the result-dialog dip, 1 s each.
  eng::Sequence VolumeDown();
  eng::Sequence VolumeUp();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  static void Describe(eng::Fields<SoundManager>& f);

 private:
  // Replaces a running music change or stop by a new fade whose midpoint runs `midpoint`.
  void RestartMusicFade(std::function<void()> midpoint);
  eng::AudioSource* Music() const { return backGroundSound.Get(); }
};

}  // namespace game
