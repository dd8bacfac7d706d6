/*
 * Turns the events of one animation into the on/off state of a collider and a sound object. Start
 * subscribes OnEvent through m_listener and OnDestroy removes it. The animation is not looked up
 * here: anim must be set before Start, or an error is logged and no event is followed.
 */
#include "game/objects/gameplay/showhide/on_off_bounding_box.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/foundation/object_switch.h"
#include "game/objects/gameplay/showhide/skeleton_box.h"

namespace game {

void OnOffBoundingBox::Start() {
  eng::SkeletonAnimation* animation = anim.Get();
  if (!animation) {
    eng::Log::Error("OnOffBoundingBox: \"" + transform().Path() + "\" has no anim to follow");
    return;
  }
  m_listener.Listen(*animation, *this,
                    [self = eng::Handle<OnOffBoundingBox>(this)](std::string_view name) {
                      if (OnOffBoundingBox* s = self.Get()) s->OnEvent(name);
                    });
}

void OnOffBoundingBox::OnDestroy() {
  m_listener.Remove();
}

void OnOffBoundingBox::OnEvent(std::string_view name) {
  const SkeletonBoxEvent event = ParseSkeletonBoxEvent(name);
  // Any other event leaves both the collider and the sound object as they are.
  if (event == SkeletonBoxEvent::Other) return;
  const bool on = event == SkeletonBoxEvent::On;
  // The two targets are switched separately, so an unset box does not keep the sound object from
  // following.
  if (eng::Collider2D* collider = box.Get()) collider->SetEnabled(on);
  SetActiveIfSet(soundFX, on);
}

void OnOffBoundingBox::Describe(eng::Fields<OnOffBoundingBox>& f) {
  f.Field("anim", &OnOffBoundingBox::anim)
      .Field("box", &OnOffBoundingBox::box)
      .Field("soundFX", &OnOffBoundingBox::soundFX);
}

}  // namespace game
