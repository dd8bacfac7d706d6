/*
 * Keeps one sound manager across scene loads and sends effects and music through its audio
 * sources. Effects check the sound switch when requested, while a music change runs as a sequence
 * that swaps the track at its silent midpoint. The change fade, the dialog ramps and the
 * end-of-level tweens all write the same music volume over time. Only the change fade is held in a
 * handle, through which a newer change stops it; the others run to their end on their own.
 */
#include "game/sound/sound_manager.h"

#include <algorithm>
#include <utility>

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "game/foundation/task_util.h"
#include "game/settings/section_settings.h"

namespace game {
namespace {

constexpr float kMusicFadeSeconds = 2;     // a music change or stop: 1 s out, 1 s in
constexpr float kDialogDipSeconds = 1;     // each half of the result-dialog dip
// The fall ends at 1 s, so the music is silent for about 2 s and is full again at 4 s.
constexpr float kDialogRiseDelay = 3;      // from ControlBGM to the rise back up
constexpr float kLevelEndFadeOut = 2;      // the end-of-level dip
// The fall ends at 2 s, so the music is silent for about 2 s and is full again at 5 s.
constexpr float kLevelEndRiseDelay = 4;    // measured from the PauseMusicSound call
constexpr float kLevelEndFadeIn = 1;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

void SetVolume(const eng::Handle<eng::AudioSource>& source, float volume) {
  if (eng::AudioSource* s = source.Get()) s->SetVolume(volume);
}

// volSound of a manager that may have gone; the sequences below only run while it lives.
float VolSound(const eng::Handle<SoundManager>& manager) {
  SoundManager* m = manager.Get();
  return m ? m->volSound : 1;
}

// The bodies take handles, not the manager itself: they resume across frames.
eng::Sequence FadeInSound(eng::Handle<SoundManager> manager, eng::Handle<eng::AudioSource> source,
                          float duration, std::function<void()> callback) {
  const float half = duration * 0.5f;
  float t = 0;
  // Starts from volSound, not from the present volume: an interrupted fade jumps back up.
  while (t < half) {
    // Time is added before the volume is set, so the last step has t >= half and the clamp lands
    // it on exactly 0. A zero duration skips both loops, so the division by half is never reached.
    t += eng::Time::deltaTime();
    SetVolume(source, VolSound(manager) * (1 - Clamp01(t / half)));
    co_await eng::NextFrame();
  }
  SetVolume(source, 0);
  // Runs at volume 0, so a track switch is not heard. The test matters because calling an empty
  // std::function throws.
  if (callback) callback();
  t = 0;
  while (t < half) {
    t += eng::Time::deltaTime();
    SetVolume(source, Clamp01(t / half) * VolSound(manager));
    co_await eng::NextFrame();
  }
  // Equals the loop's last step as long as volSound is 1, the value UpdateVolume gives it.
  SetVolume(source, 1);
}

// One second of the music volume going down (`rising` false) or up, one step per frame, the
// first at once.
eng::Sequence DialogRamp(eng::Handle<SoundManager> manager, bool rising) {
  float t = 0;
  while (true) {
    t += eng::Time::deltaTime();
    SoundManager* m = manager.Get();
    // Looked up again on each step, because the manager may be deleted between two frames.
    if (!m) co_return;
    float k = Clamp01(t / kDialogDipSeconds);
    // At t = 0.25 a rising ramp gives 0.25 of volSound and a falling one 0.75.
    SetVolume(m->backGroundSound, m->volSound * (rising ? k : 1 - k));
    // Tested after the volume is written, so the ramp ends exactly on 0 or on volSound.
    if (t >= kDialogDipSeconds) co_return;
    co_await eng::NextFrame();
  }
}

// A tween of the music volume between fixed values; held by the source, so it dies with it.
void TweenMusicVolume(const eng::Handle<eng::AudioSource>& source, float from, float to, float duration) {
  eng::AudioSource* s = source.Get();
  if (!s) return;
  // The getter returns the fixed start value, so the present volume plays no part. The setter
  // copies the handle, since the reference parameter may not outlive this call.
  eng::Tween::To([from] { return from; }, [source](float v) { SetVolume(source, v); }, to, duration)
      .SetTarget(*s);
}

}  // namespace

void SoundManager::SetSoundEnable(bool value) {
  soundEnable = value;
  SectionSettings::SetSoundEnable(value);
}

void SoundManager::SetMusicEnable(bool value) {
  musicEnable = value;
  SectionSettings::SetMusicEnable(value);
}

void SoundManager::PlayAudioClip(const std::shared_ptr<eng::AudioClip>& audio) {
  if (!soundEnable) return;
  if (eng::AudioSource* effects = audioSource.Get()) effects->PlayOneShot(audio, volSound);
}

void SoundManager::PlayRandomAudioClip(const ClipList& listAudioClip) {
  if (!soundEnable || listAudioClip.empty()) return;
  // An index needs at least one clip, hence the empty test above. It also relies on Range leaving
  // out its upper bound: 3 clips give 0 to 2.
  PlayAudioClip(listAudioClip[eng::Random::Range(0, static_cast<int>(listAudioClip.size()))]);
}

void SoundManager::PlayNextPageLevel() {
  if (!soundEnable) return;
  eng::AudioSource* page = nextPageLevelAudioSource.Get();
  if (page && !page->isPlaying()) page->Play();
}

void SoundManager::PlayWin() {
  // The music dips even while the sound switch is off; that switch drops only the clip.
  ControlBGM();
  PlayRandomAudioClip(listDialogWin);
}

void SoundManager::PlayLose() {
  ControlBGM();
  PlayRandomAudioClip(listDialogLose);
}

void SoundManager::PlayBackgroundSound(const ClipList& listBg) {
  // An empty list has no track to switch to: nothing changes, as when music is off.
  if (!musicEnable || listBg.empty()) return;
  eng::AudioSource* music = Music();
  if (!music) return;
  // Copies the list because a fade calls this about a second later, when the caller's list may be
  // gone. The random draw is thus made when the track switches, not when the change is requested.
  auto pick = [listBg] { return listBg[eng::Random::Range(0, static_cast<int>(listBg.size()))]; };
  // No clip means nothing to fade out, as after a stop that passed its midpoint. If that stop is
  // still rising, it goes on and lifts the new track with it.
  if (!music->clip) {
    music->clip = pick();
    music->Play();
    return;
  }
  // A stop still in its first half has not cleared the clip, so it lands here: the new fade
  // replaces it and the music goes on with another track.
  RestartMusicFade([source = backGroundSound, pick] {
    if (eng::AudioSource* s = source.Get()) {
      s->clip = pick();
      s->Play();
    }
  });
}

void SoundManager::StopMusicSound() {
  RestartMusicFade([source = backGroundSound] {
    if (eng::AudioSource* s = source.Get()) {
      s->Stop();
      // The cleared clip is what lets the next PlayBackgroundSound start its track without a fade.
      s->clip = nullptr;
    }
  });
}

void SoundManager::RestartMusicFade(std::function<void()> midpoint) {
  eng::StopSequence(coFadeBackgroundSound);  // an interrupted change never reaches its midpoint
  coFadeBackgroundSound =
      eng::StartSequence(*this, IEFadeInSound(backGroundSound, kMusicFadeSeconds, std::move(midpoint)));
}

// Brings the music in line with the switch, which SetMusicEnable only stores and saves.
void SoundManager::UpdateMusicBG() {
  if (musicEnable) PlayBackgroundSound(listMusicMainMenu);
  else StopMusicSound();
}

void SoundManager::PauseMusicSound() {
  // Only the volume moves; nothing here pauses or stops the track.
  TweenMusicVolume(backGroundSound, 1, 0, kLevelEndFadeOut);
  TaskUtil::Delay(
      *this, [source = backGroundSound] { TweenMusicVolume(source, 0, 1, kLevelEndFadeIn); },
      kLevelEndRiseDelay);
}

void SoundManager::ControlBGM() {
  eng::StartSequence(*this, VolumeDown());
  TaskUtil::Delay(
      *this,
      [self = eng::Handle<SoundManager>(this)] {
        // The manager may be deleted during the delay, so it is reached through a handle.
        if (SoundManager* m = self.Get()) eng::StartSequence(*m, m->VolumeUp());
      },
      kDialogRiseDelay);
}

void SoundManager::SoundBackground() {
  if (eng::AudioSource* music = Music()) music->SetVolume(volSound);
}

void SoundManager::UpdateVolume() {
  volSound = 1;
  SoundBackground();
}

eng::Sequence SoundManager::IEFadeInSound(eng::Handle<eng::AudioSource> source, float duration,
                                          std::function<void()> callback) {
  return FadeInSound(this, std::move(source), duration, std::move(callback));
}

eng::Sequence SoundManager::VolumeDown() { return DialogRamp(this, false); }

eng::Sequence SoundManager::VolumeUp() { return DialogRamp(this, true); }

void SoundManager::Awake() {
  SoundManager* live = instance.Get();
  // A later manager removes its own object and leaves `instance` to the first one.
  if (live && live != this) {
    eng::Destroy(gameObject());
  } else {
    instance = this;
    eng::DontDestroyOnLoad(gameObject());
  }
  soundEnable = SectionSettings::SoundEnable();
  musicEnable = SectionSettings::MusicEnable();
}

void SoundManager::Start() { UpdateVolume(); }

void SoundManager::OnDestroy() {
  // A duplicate on its way out must not clear the handle to the manager that stays.
  if (instance == eng::Handle<SoundManager>(this)) instance = nullptr;
}

void SoundManager::Describe(eng::Fields<SoundManager>& f) {
  // Run-time state is left out: Awake reads the switches from the saved settings and Start sets
  // volSound.
  f.Field("listMusicGamePlay", &SoundManager::listMusicGamePlay)
      .Field("listMusicMainMenu", &SoundManager::listMusicMainMenu)
      .Field("listMusicSelectLevel", &SoundManager::listMusicSelectLevel)
      .Field("listDialogWin", &SoundManager::listDialogWin)
      .Field("listDialogLose", &SoundManager::listDialogLose)
      .Field("audioSource", &SoundManager::audioSource)
      .Field("backGroundSound", &SoundManager::backGroundSound)
      .Field("nextPageLevelAudioSource", &SoundManager::nextPageLevelAudioSource)
      .Field("choiceLevel", &SoundManager::choiceLevel)
      .Field("hintButton", &SoundManager::hintButton)
      .Field("mainButton", &SoundManager::mainButton)
      .Field("playButton", &SoundManager::playButton)
      .Field("settingButtonOpen", &SoundManager::settingButtonOpen)
      .Field("settingButtonClose", &SoundManager::settingButtonClose)
      .Field("swing", &SoundManager::swing)
      .Field("shoot", &SoundManager::shoot)
      .Field("endSwing", &SoundManager::endSwing)
      .Field("firework", &SoundManager::firework);
}

}  // namespace game
