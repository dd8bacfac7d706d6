/*
 * Switches a collider, and plays a sound, in step with an animation on the same object. Start
 * subscribes OnEvent to that animation through m_listener, and OnDestroy ends the subscription. In
 * between, each event name goes through ParseSkeletonBoxEvent before anything is switched.
 */
#include "game/objects/gameplay/showhide/call_skeleton_box.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/objects/gameplay/showhide/skeleton_box.h"
#include "game/sound/sound_manager.h"

namespace game {

void CallSkeletonBox::Start() {
  anim = GetComponent<eng::SkeletonAnimation>();
  eng::SkeletonAnimation* animation = anim.Get();
  if (!animation) {
    eng::Log::Error("CallSkeletonBox: \"" + transform().Path() +
                    "\" has no skeletal animation to follow");
    return;
  }
  // The callback holds a handle instead of a bare pointer, so an event that comes after the
  // component is gone is skipped.
  m_listener.Listen(*animation, *this,
                    [self = eng::Handle<CallSkeletonBox>(this)](std::string_view name) {
                      if (CallSkeletonBox* s = self.Get()) s->OnEvent(name);
                    });
}

void CallSkeletonBox::OnDestroy() {
  m_listener.Remove();
}

void CallSkeletonBox::OnEvent(std::string_view name) {
  const SkeletonBoxEvent event = ParseSkeletonBoxEvent(name);
  // Without this return, unrelated events of the animation would count as "off" and disable the
  // collider.
  if (event == SkeletonBoxEvent::Other) return;
  const bool on = event == SkeletonBoxEvent::On;
  if (eng::Collider2D* collider = box.Get()) collider->SetEnabled(on);
  // The sound does not depend on the collider: it plays even when box is unset.
  if (!on || !soundFX) return;
  if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayAudioClip(soundFX);
}

void CallSkeletonBox::Describe(eng::Fields<CallSkeletonBox>& f) {
  f.Field("anim", &CallSkeletonBox::anim)
      .Field("box", &CallSkeletonBox::box)
      .Field("soundFX", &CallSkeletonBox::soundFX);
}

}  // namespace game
