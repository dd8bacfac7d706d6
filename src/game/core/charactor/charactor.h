#pragma once
// The player character inside a level, and the pose figures that link targets place it by.
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"

namespace eng {
class Transform;
}  // namespace eng

namespace game {

class Link;

class Charactor final : public eng::Component {
 public:
  eng::Handle<eng::Transform> handPos;  // start of the aim, of the hand's flight and its line
  eng::Handle<Link> currentLink;        // the target the character hangs on
  eng::Handle<eng::Transform> originalParent;  // the parent when it starts; flights return to it

  void Start() override;

  static void Describe(eng::Fields<Charactor>& f);
};

}  // namespace game
