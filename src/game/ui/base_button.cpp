/*
 * Plays a button press as two scale tweens chained through completion callbacks: out to the
 * pressed size, back to the saved one, then the listeners. One flag spans the chain, so a click
 * that lands during it is dropped, sound included. The callbacks hold handles, so a button
 * destroyed mid-press ends the chain.
 */
#include "game/ui/base_button.h"

#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "game/sound/sound_manager.h"

namespace game {

void BaseButton::ButtonClick() {
  if (isAnimRun) return;
  if (isSound)
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayAudioClip(sound->mainButton);
  isAnimRun = true;
  // Read only while no press runs, or a half-swollen size would become the normal one. Scale 1 at
  // 105 percent gives 1.05.
  m_normalScale = transform().localScale();
  // z is 0 while pressed: a flat UI object draws the same either way.
  eng::Vector3 pressed{m_normalScale.x * percentScale / 100, m_normalScale.y * percentScale / 100, 0};
  eng::DoScale(transform(), pressed, kHalfPressSeconds)
      .OnComplete([self = eng::Handle<BaseButton>(this)] {
        if (BaseButton* b = self.Get()) b->PressedOut();
      });
}

void BaseButton::PressedOut() {
  eng::DoScale(transform(), m_normalScale, kHalfPressSeconds)
      .OnComplete([self = eng::Handle<BaseButton>(this)] {
        if (BaseButton* b = self.Get()) b->PressDone();
      });
}

void BaseButton::PressDone() {
  isAnimRun = false;
  completedAnimCallback.Invoke();
}

void BaseButton::Describe(eng::Fields<BaseButton>& f) {
  f.Field("completedAnimCallback", &BaseButton::completedAnimCallback)
      .Field("percentScale", &BaseButton::percentScale)
      .Field("isAnimRun", &BaseButton::isAnimRun)
      .Field("isSound", &BaseButton::isSound)
      .Method("ButtonClick", &BaseButton::ButtonClick);
}

}  // namespace game
