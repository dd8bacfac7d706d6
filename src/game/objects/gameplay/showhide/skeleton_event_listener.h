#pragma once
// A component's subscription to the events of a skeletal animation, removed by its owner when it
// is destroyed. The animation state drops a listener whose owner is gone anyway; removing it
// keeps the state's list short.
#include <functional>
#include <string_view>

#include "engine/core/object.h"
#include "engine/skeleton/animation_state.h"

namespace eng {
class SkeletonAnimation;
}  // namespace eng

namespace game {

class SkeletonEventListener {
 public:
  // `onEvent` receives each event's name; it is called only while `owner` lives.
  void Listen(eng::SkeletonAnimation& anim, eng::Object& owner,
              std::function<void(std::string_view)> onEvent);
  void Remove();

 private:
  eng::Handle<eng::SkeletonAnimation> m_anim;
  // Unique across every animation state: once Initialize has replaced the state listened to,
  // removing it from the new one does nothing.
  eng::AnimationState::ListenerId m_id = 0;
};

}  // namespace game
