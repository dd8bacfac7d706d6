#pragma once
// Tweens: a value driven from where it is towards an end value over a duration, through a
// getter and a setter, advanced once per frame on scaled time by the scene's TweenManager.
//
//   eng::DoScale(button.transform(), 1.2f, 0.25f).SetEase(eng::Ease::OutBack)
//       .OnComplete([h = eng::Handle<Button>(&button)] { if (h) h->Ready(); });
//
// Clock: a tween first advances on the frame after it is made (by that frame's delta), waits
// out its delay, reads its start value through the getter, and on the frame its duration has
// passed writes the end value and then calls its completion callback, once.
//
// Targets: a tween bound to a target (the Transform of a move, the object given to DoFade, or
// SetTarget) holds a handle to it and is killed, untouched, once the target is destroyed; an
// inactive target keeps tweening. An unbound tween (Tween::To, Tween::DelayedCall) runs in the
// current scene, and its own getter, setter and callback must resolve whatever they touch.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/tween/alpha_target.h"
#include "engine/tween/ease.h"

namespace eng {

namespace detail {

// One running tween. Settings are plain fields, set through TweenHandle before the first step.
class TweenCore {
 public:
  virtual ~TweenCore() = default;

  float duration = 0;  // seconds of scaled time after the delay
  float delay = 0;
  Ease ease = Ease::OutQuad;
  std::function<float(float)> curve;  // an authored curve; replaces `ease` when set
  std::function<void()> onComplete;
  int64_t createdFrame = 0;

  void SetTarget(Object* target);
  bool HasTarget(const Handle<Object>& target) const {
    return m_kind != TargetKind::None && m_target == target;
  }
  bool Active() const { return !m_killed; }
  void Advance(double deltaTime, int64_t frame);
  // With `complete`, jumps to the end value and calls the completion callback (not when the
  // target is already gone).
  void Kill(bool complete);

 protected:
  virtual void Begin() {}
  virtual void Apply(float) {}

 private:
  enum class TargetKind : uint8_t { None, Component, GameObject, Other };

  bool TargetGone() const;
  float Eased(float progress) const;
  void ApplyAt(float progress);
  void Complete();
  // Runs game code; an exception is logged and kills the tween. False when it threw.
  template <class F>
  bool Guarded(F&& f);

  Handle<Object> m_target;
  TargetKind m_kind = TargetKind::None;
  double m_elapsed = 0;
  bool m_begun = false;
  bool m_killed = false;
};

template <class T>
class ValueTween final : public TweenCore {
 public:
  ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end)
      : m_getter(std::move(getter)), m_setter(std::move(setter)), m_end(end) {}

 private:
  void Begin() override { m_start = m_getter(); }
  void Apply(float t) override { m_setter(Lerp(m_start, m_end, t)); }
  static float Lerp(float a, float b, float t) { return math::Lerp(a, b, t); }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return Vector3::Lerp(a, b, t); }
  static Color Lerp(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

  std::function<T()> m_getter;
  std::function<void(T)> m_setter;
  T m_start{};
  T m_end;
};

}  // namespace detail

// Names one tween and sets it up, fluently. Cheap to copy; a handle whose tween has ended (or
// whose scene is gone) does nothing.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::weak_ptr<detail::TweenCore> tween) : m_tween(std::move(tween)) {}

  TweenHandle SetEase(Ease ease);
  // An authored curve: progress 0..1 in, eased progress out.
  TweenHandle SetEase(std::function<float(float)> curve);
  TweenHandle SetDelay(float seconds);
  TweenHandle OnComplete(std::function<void()> callback);
  TweenHandle SetTarget(Object& target);

  // Made and not yet completed or killed.
  bool IsActive() const;
  void Kill(bool complete = false);

 private:
  std::weak_ptr<detail::TweenCore> m_tween;
};

class TweenManager final : public SceneService {
 public:
  static constexpr FramePhase kPhase = FramePhase::Tweens;
  explicit TweenManager(Scene& scene) : m_scene(scene) {}

  TweenHandle Add(std::shared_ptr<detail::TweenCore> tween, Object* target);
  // Kills every tween bound to exactly `target`; returns how many.
  int Kill(Object& target, bool complete = false);
  // Tweens made and not yet completed or killed.
  size_t Count() const;
  void Step() override;

 private:
  Scene& m_scene;
  std::vector<std::shared_ptr<detail::TweenCore>> m_tweens;  // in order of making
};

class Tween {
 public:
  static TweenHandle To(std::function<float()> getter, std::function<void(float)> setter,
                        float endValue, float duration);
  static TweenHandle To(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                        Vector3 endValue, float duration);
  static TweenHandle To(std::function<Color()> getter, std::function<void(Color)> setter,
                        Color endValue, float duration);
  // Calls `callback` once `seconds` of scaled time have passed (on the tween clock above).
  static TweenHandle DelayedCall(float seconds, std::function<void()> callback);
  // Kills the tweens bound to `target`, in its scene; returns how many.
  static int Kill(Object& target, bool complete = false);
};

// World position.
TweenHandle DoMove(Transform& target, Vector3 endValue, float duration);
TweenHandle DoMoveX(Transform& target, float endValue, float duration);
TweenHandle DoMoveY(Transform& target, float endValue, float duration);
TweenHandle DoLocalMove(Transform& target, Vector3 endValue, float duration);
// Local scale; the float form scales all three axes alike.
TweenHandle DoScale(Transform& target, Vector3 endValue, float duration);
TweenHandle DoScale(Transform& target, float endValue, float duration);
// World rotation in degrees, interpolated as a number: 0 to 270 turns the long way round.
TweenHandle DoRotate(Transform& target, float endDegrees, float duration);
// Alpha through a getter and setter that belong to `target`.
TweenHandle DoFade(Object& target, std::function<float()> getter, std::function<void(float)> setter,
                   float endAlpha, float duration);
// `target` must also be a scene object or component (it is held by handle).
TweenHandle DoFade(AlphaTarget& target, float endAlpha, float duration);

}  // namespace eng
