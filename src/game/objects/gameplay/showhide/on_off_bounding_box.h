#pragma once
// Follows the "on" and "off" events of a skeletal animation (its own or another object's): "on"
// enables the collider and activates the sound object, "off" disables and deactivates them. Names
// are compared exactly, case included.
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "game/objects/gameplay/showhide/skeleton_event_listener.h"

namespace eng {
class Collider2D;
class GameObject;
class SkeletonAnimation;
}  // namespace eng

namespace game {

class OnOffBoundingBox final : public eng::Component {
 public:
  eng::Handle<eng::SkeletonAnimation> anim;
  eng::Handle<eng::Collider2D> box;
  eng::Handle<eng::GameObject> soundFX;  // may be unset

  void Start() override;
  void OnDestroy() override;

  static void Describe(eng::Fields<OnOffBoundingBox>& f);

 private:
  void OnEvent(std::string_view name);

  SkeletonEventListener m_listener;
};

}  // namespace game
