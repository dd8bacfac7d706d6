#pragma once
// Follows the "on" and "off" events of its own object's skeletal animation: "on" enables the
// collider and plays the sound through the sound manager (which honours the sound switch), "off"
// disables the collider.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "game/objects/gameplay/showhide/skeleton_event_listener.h"

namespace eng {
class Collider2D;
class SkeletonAnimation;
}  // namespace eng

namespace game {

class CallSkeletonBox final : public eng::Component {
 public:
  eng::Handle<eng::SkeletonAnimation> anim;  // run-time: this object's, taken at Start
  eng::Handle<eng::Collider2D> box;
  std::shared_ptr<eng::AudioClip> soundFX;  // may be unset

  void Start() override;
  void OnDestroy() override;

  static void Describe(eng::Fields<CallSkeletonBox>& f);

 private:
  void OnEvent(std::string_view name);

  SkeletonEventListener m_listener;
};

}  // namespace game
