#pragma once
// Turns the primary pointer into press, hold, release and swipe notices each frame, remembers
// where the press was, and converts the pointer to a world point.
#include "engine/content/action_list.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"

namespace game {

class InputManager final : public eng::Component {
 public:
  static constexpr float kAimDepth = 80;  // the depth MousePosToWorld gives its point

  float swipeThreshold = 10;   // screen pixels along one axis between two checks
  float timeThreshold = 0.3f;  // seconds after the press during which swipes count
  eng::ActionList OnSwipeLeft;
  eng::ActionList OnSwipeRight;
  eng::ActionList OnSwipeUp;
  eng::ActionList OnSwipeDown;
  eng::ActionList OnMouseDown;
  eng::ActionList OnMouseEnter;  // every held frame
  eng::ActionList OnMouseUp;
  eng::Vector3 fingerDown;    // screen pixels, the press or the latest held frame
  double fingerDownTime = 0;  // wall clock seconds at the press
  eng::Vector2 fingerUp;      // screen pixels at the previous swipe check
  double fingerUpTime = 0;    // wall clock seconds at the latest held frame
  eng::Vector3 initialWorldFingerDown;
  eng::Vector3 runtimeWorldFingerDown;

  void Update() override;
  void CheckSwipe();
  // The world point under the pointer, at depth kAimDepth.
  eng::Vector3 MousePosToWorld() const;

  // The first T on a collider under the press point, or under the latest held point.
  template <class T>
  T* GetTouchObject(bool runtime) const {
    return GetTouchObject<T>(runtime ? runtimeWorldFingerDown : initialWorldFingerDown);
  }
  template <class T>
  T* GetTouchObject(eng::Vector3 worldPos) const {
    // A zero-length cast is a point query over every layer.
    for (const eng::RaycastHit2D& hit : eng::Physics2D::LinecastAll(worldPos.xy(), worldPos.xy()))
      if (hit.collider)
        if (T* found = hit.collider->gameObject().template GetComponent<T>()) return found;
    return nullptr;
  }

  static void Describe(eng::Fields<InputManager>& f);
};

}  // namespace game
