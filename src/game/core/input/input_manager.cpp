/*
 * Polls the primary pointer once a frame and tells listeners about presses, holds, releases and
 * swipes. The three branches of Update exclude each other, so a frame reports a press, a hold or a
 * release, in that order of preference. The stored points and times are written before the
 * listeners are invoked, so these read the values of the current frame.
 */
#include "game/core/input/input_manager.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace game {
namespace {

// The main camera's world point of the screen position (x, y, 0); the point itself without one.
eng::Vector3 ToWorld(eng::Vector3 screen) {
  eng::Camera* camera = eng::Camera::main();
  return camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0})
                : eng::Vector3{screen.x, screen.y, 0};
}

}  // namespace

void InputManager::Update() {
  const eng::Vector3 pointer = eng::Input::mousePosition();
  if (eng::Input::GetMouseButtonDown(0)) {
    initialWorldFingerDown = ToWorld(pointer);
    fingerDown = pointer;
    // The swipe check measures from here, so the first held frame compares with the press point.
    fingerUp = pointer.xy();
    fingerDownTime = eng::Time::WallClock();
    OnMouseDown.Invoke();
  } else if (eng::Input::GetMouseButton(0)) {
    runtimeWorldFingerDown = ToWorld(pointer);
    fingerDown = pointer;
    fingerUpTime = eng::Time::WallClock();
    OnMouseEnter.Invoke();
    CheckSwipe();
  } else if (eng::Input::GetMouseButtonUp(0)) {
    // The stored points are not refreshed on release: they still hold the last press or held
    // frame.
    OnMouseUp.Invoke();
  }
}

void InputManager::CheckSwipe() {
  if (fingerUpTime - fingerDownTime > timeThreshold) return;
  // Movement since the previous check, not since the press. With a threshold of 10, going from 100
  // to 115 in one frame is a swipe to the right, while 6 pixels a frame never counts.
  const float dx = fingerDown.x - fingerUp.x;
  if (std::fabs(dx) > swipeThreshold) (dx > 0 ? OnSwipeRight : OnSwipeLeft).Invoke();
  const float dy = fingerDown.y - fingerUp.y;
  // The axes are tested apart, so one diagonal move can raise two notices.
  if (std::fabs(dy) > swipeThreshold) (dy > 0 ? OnSwipeUp : OnSwipeDown).Invoke();
  fingerUp = fingerDown.xy();
}

eng::Vector3 InputManager::MousePosToWorld() const {
  eng::Vector3 world = ToWorld(eng::Input::mousePosition());
  world.z = kAimDepth;
  return world;
}

void InputManager::Describe(eng::Fields<InputManager>& f) {
  f.Field("swipeThreshold", &InputManager::swipeThreshold)
      .Field("timeThreshold", &InputManager::timeThreshold)
      .Field("OnSwipeLeft", &InputManager::OnSwipeLeft)
      .Field("OnSwipeRight", &InputManager::OnSwipeRight)
      .Field("OnSwipeUp", &InputManager::OnSwipeUp)
      .Field("OnSwipeDown", &InputManager::OnSwipeDown)
      .Field("OnMouseDown", &InputManager::OnMouseDown)
      .Field("OnMouseEnter", &InputManager::OnMouseEnter)
      .Field("OnMouseUp", &InputManager::OnMouseUp)
      .Field("fingerDown", &InputManager::fingerDown)
      .Field("fingerDownTime", &InputManager::fingerDownTime)
      .Field("fingerUp", &InputManager::fingerUp)
      .Field("fingerUpTime", &InputManager::fingerUpTime)
      .Field("initialWorldFingerDown", &InputManager::initialWorldFingerDown)
      .Field("runtimeWorldFingerDown", &InputManager::runtimeWorldFingerDown)
      .Method("CheckSwipe", &InputManager::CheckSwipe);
}

}  // namespace game
