/*
 * Registers a callback with an animation's state and keeps the animation and listener id that
 * Remove needs.
 */
#include "game/objects/gameplay/showhide/skeleton_event_listener.h"

#include <utility>

#include "engine/skeleton/skeleton_animation.h"

namespace game {

void SkeletonEventListener::Listen(eng::SkeletonAnimation& anim, eng::Object& owner,
                                   std::function<void(std::string_view)> onEvent) {
  // One subscription is remembered at a time; a second Listen overwrites the first id.
  m_anim = &anim;
  m_id = anim.AnimationState().OnEvent(
      owner, [onEvent = std::move(onEvent)](eng::TrackEntry&, const eng::SkeletonEvent& e) {
        onEvent(e.name);
      });
}

void SkeletonEventListener::Remove() {
  if (eng::SkeletonAnimation* anim = m_anim.Get()) anim->AnimationState().RemoveListener(m_id);
  // Cleared so that a second Remove does nothing.
  m_anim = nullptr;
}

}  // namespace game
