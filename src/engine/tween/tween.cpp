/*
 * Changes values over time: a factory wraps a getter, a setter and an end value in a tween, and
 * the TweenManager of the target's scene keeps it and advances it at each Step. Handles only lock
 * a weak link, so calls through one do nothing once its tween is gone. Ease, delay and callback
 * can be set after the tween was added because it does not advance in the frame that made it.
 * Finishing, Kill, a lost target and a throwing callback all end in the killed mark, and the
 * manager drops inactive tweens after its walk.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace eng {
namespace {

// Fixed steps that add up to a duration in exact arithmetic end it on that frame despite float
// rounding, as for the waits of timed sequences.
constexpr double kTimeTolerance = 1e-5;

Scene* SceneOf(Object* target) {
  if (auto* c = dynamic_cast<Component*>(target)) return &c->gameObject().scene();
  if (auto* go = dynamic_cast<GameObject*>(target)) return &go->scene();
  // Reached for a null target as well, since both casts give null for it. There may be no current
  // scene either, which AddTo checks.
  return Scene::Current();
}

TweenHandle AddTo(Object* target, std::shared_ptr<detail::TweenCore> tween) {
  Scene* scene = SceneOf(target);
  if (!scene) {
    Log::Error("tween: there is no scene to run a tween in");
    return {};
  }
  return scene->Service<TweenManager>().Add(std::move(tween), target);
}

template <class T>
TweenHandle MakeValue(Object* target, std::function<T()> getter, std::function<void(T)> setter,
                      T endValue, float duration) {
  // An empty function is refused here, with a null handle, instead of throwing
  // std::bad_function_call at the first step.
  if (!getter || !setter) {
    Log::Error("tween: a value tween needs both a getter and a setter");
    return {};
  }
  auto tween =
      std::make_shared<detail::ValueTween<T>>(std::move(getter), std::move(setter), endValue);
  tween->duration = duration;
  return AddTo(target, std::move(tween));
}

}  // namespace

// ---- TweenCore ----

namespace detail {

// The kind is remembered beside the handle because a handle that gives null cannot tell a tween
// that never had a target from one whose target has died. It also lets TargetGone use static casts
// instead of repeating the dynamic ones at each step.
void TweenCore::SetTarget(Object* target) {
  m_target = target;
  if (!target)
    m_kind = TargetKind::None;
  else if (dynamic_cast<Component*>(target))
    m_kind = TargetKind::Component;
  else if (dynamic_cast<GameObject*>(target))
    m_kind = TargetKind::GameObject;
  else
    m_kind = TargetKind::Other;
}

bool TweenCore::TargetGone() const {
  if (m_kind == TargetKind::None) return false;
  Object* target = m_target.Get();
  switch (m_kind) {
    case TargetKind::Component:
      return !target || static_cast<Component*>(target)->IsDestroyed();
    case TargetKind::GameObject:
      return !target || static_cast<GameObject*>(target)->IsDestroyed();
    default:
      return !target;
  }
}

float TweenCore::Eased(float progress) const {
  return curve ? curve(progress) : Evaluate(ease, progress);
}

// Runs code handed in from outside and keeps its exceptions out of the manager's walk. False means
// it threw and the tween is now killed; Kill relies on that to skip the completion callback after
// a failed setter.
template <class F>
bool TweenCore::Guarded(F&& f) {
  try {
    f();
    return true;
  } catch (const std::exception& e) {
    Log::Error(std::string("tween: a tween's callback threw and the tween was killed: ") +
               e.what());
  } catch (...) {
    Log::Error("tween: a tween's callback threw and the tween was killed");
  }
  m_killed = true;
  return false;
}

void TweenCore::Advance(double deltaTime, int64_t frame) {
  if (m_killed) return;
  if (TargetGone()) {
    m_killed = true;  // before anything can touch it
    return;
  }
  if (frame <= createdFrame) return;
  m_elapsed += deltaTime;
  if (m_elapsed + kTimeTolerance < delay) return;
  // Time past the delay counts towards the run. With a delay of 0.5, a duration of 1 and steps of
  // 0.2, the third step reaches 0.6 and applies progress 0.1, not 0.
  const double run = m_elapsed - delay;
  const bool done = run + kTimeTolerance >= duration;  // also true for a duration of 0 or less
  // The last step applies exactly 1 however far time has overshot, and the division is never
  // reached with a duration of 0.
  const float progress = done ? 1.0f : static_cast<float>(run / duration);
  Guarded([&] { ApplyAt(progress); });
  // The setter may have thrown or killed this tween through its handle, and then it must not
  // complete. The mark is set before Complete so that a Kill(true) from the callback returns at
  // once.
  if (done && !m_killed) {
    m_killed = true;
    Complete();
  }
}

void TweenCore::Kill(bool complete) {
  if (m_killed) return;
  m_killed = true;
  // Completing jumps to progress 1 even during the delay or before the first step; ApplyAt still
  // runs Begin first in that case. A tween whose target is gone is killed without touching it or
  // calling back.
  if (complete && !TargetGone() && Guarded([&] { ApplyAt(1); })) Complete();
}

void TweenCore::ApplyAt(float progress) {
  // Begin is put off to the first application, so it runs once and after the delay, not when the
  // tween is made.
  if (!m_begun) {
    m_begun = true;
    Begin();
  }
  Apply(Eased(progress));
}

void TweenCore::Complete() {
  // Taken out first: the callback may set a new one on this very tween through its handle.
  std::function<void()> callback = std::move(onComplete);
  if (callback) Guarded(callback);
}

}  // namespace detail

// ---- TweenHandle ----

TweenHandle TweenHandle::SetEase(Ease ease) {
  if (auto t = m_tween.lock()) {
    t->ease = ease;
    // Eased prefers a curve to the named ease, so one set earlier would hide the new ease.
    t->curve = nullptr;
  }
  return *this;
}

TweenHandle TweenHandle::SetEase(std::function<float(float)> curve) {
  // An empty function removes the curve, and the named ease applies again.
  if (auto t = m_tween.lock()) t->curve = std::move(curve);
  return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) {
  if (auto t = m_tween.lock()) t->delay = seconds;
  return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) {
  if (auto t = m_tween.lock()) t->onComplete = std::move(callback);
  return *this;
}

// Changes which object's end kills the tween, not where it runs: it stays with the manager it was
// added to, even if the new target is in another scene.
TweenHandle TweenHandle::SetTarget(Object& target) {
  if (auto t = m_tween.lock()) t->SetTarget(&target);
  return *this;
}

bool TweenHandle::IsActive() const {
  auto t = m_tween.lock();
  return t && t->Active();
}

void TweenHandle::Kill(bool complete) {
  if (auto t = m_tween.lock()) t->Kill(complete);
}

// ---- TweenManager ----

TweenHandle TweenManager::Add(std::shared_ptr<detail::TweenCore> tween, Object* target) {
  tween->createdFrame = m_scene.FrameCount();
  tween->SetTarget(target);
  m_tweens.push_back(tween);
  return TweenHandle(tween);
}

int TweenManager::Kill(Object& target, bool complete) {
  const Handle<Object> handle(&target);
  // Collected first: completing runs callbacks, which may make or kill tweens.
  std::vector<std::shared_ptr<detail::TweenCore>> hits;
  for (const auto& t : m_tweens)
    if (t->Active() && t->HasTarget(handle)) hits.push_back(t);
  for (const auto& t : hits) t->Kill(complete);
  // Counts the tweens that matched at the start, including one that an earlier callback in the
  // loop has already killed and for which Kill did nothing.
  return static_cast<int>(hits.size());
}

size_t TweenManager::Count() const {
  return static_cast<size_t>(
      std::count_if(m_tweens.begin(), m_tweens.end(), [](const auto& t) { return t->Active(); }));
}

void TweenManager::Step() {
  const double dt = Time::deltaTime();
  const int64_t frame = m_scene.FrameCount();
  // Walk rule: stop at the tween that was last when the walk began (tweens made by callbacks
  // during the walk start next frame anyway); a tween killed during the walk is only marked,
  // and marked ones are removed after it.
  for (size_t i = 0, n = m_tweens.size(); i < n; ++i) {
    detail::TweenCore* t = m_tweens[i].get();  // the list may grow under the call; t stays put
    t->Advance(dt, frame);
  }
  std::erase_if(m_tweens, [](const auto& t) { return !t->Active(); });
}

// ---- factories ----

TweenHandle Tween::To(std::function<float()> getter, std::function<void(float)> setter,
                      float endValue, float duration) {
  // Without a target the tween runs in the current scene and outlives whatever the functions
  // capture, unless SetTarget ties it to an object.
  return MakeValue<float>(nullptr, std::move(getter), std::move(setter), endValue, duration);
}

TweenHandle Tween::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                      Vector3 endValue, float duration) {
  return MakeValue<Vector3>(nullptr, std::move(getter), std::move(setter), endValue, duration);
}

TweenHandle Tween::To(std::function<Color()> getter, std::function<void(Color)> setter,
                      Color endValue, float duration) {
  return MakeValue<Color>(nullptr, std::move(getter), std::move(setter), endValue, duration);
}

TweenHandle Tween::DelayedCall(float seconds, std::function<void()> callback) {
  auto tween = std::make_shared<detail::TweenCore>();
  // The wait is the duration, so a delay set through the handle adds to it: 2 seconds with
  // SetDelay(1) calls back after 3.
  tween->duration = seconds;
  tween->onComplete = std::move(callback);
  return AddTo(nullptr, std::move(tween));
}

int Tween::Kill(Object& target, bool complete) {
  Scene* scene = SceneOf(&target);
  // Looks only in the target's own scene; with no manager there, nothing can match and the result
  // is 0.
  TweenManager* manager = scene ? scene->FindService<TweenManager>() : nullptr;
  return manager ? manager->Kill(target, complete) : 0;
}

TweenHandle DoMove(Transform& target, Vector3 endValue, float duration) {
  Handle<Transform> t(&target);
  // The lambdas use the handle without a null test because Advance and Kill check TargetGone
  // before applying anything. That holds only while this transform stays the tween's target; the
  // other transform tweens below rely on the same rule.
  return MakeValue<Vector3>(
      &target, [t] { return t->position(); }, [t](Vector3 p) { t->SetPosition(p); }, endValue,
      duration);
}

namespace {
// One axis of the world position; the others stay wherever they are at each step.
TweenHandle DoMoveAxis(Transform& target, float Vector3::*axis, float endValue, float duration) {
  Handle<Transform> t(&target);
  return MakeValue<float>(
      &target, [t, axis] { return t->position().*axis; },
      [t, axis](float v) {
        // The position is read afresh at each step, so a DoMoveX and a DoMoveY on one transform
        // can run together: each keeps the coordinate the other has just written.
        Vector3 p = t->position();
        p.*axis = v;
        t->SetPosition(p);
      },
      endValue, duration);
}
}  // namespace

TweenHandle DoMoveX(Transform& target, float endValue, float duration) {
  return DoMoveAxis(target, &Vector3::x, endValue, duration);
}

TweenHandle DoMoveY(Transform& target, float endValue, float duration) {
  return DoMoveAxis(target, &Vector3::y, endValue, duration);
}

TweenHandle DoLocalMove(Transform& target, Vector3 endValue, float duration) {
  Handle<Transform> t(&target);
  return MakeValue<Vector3>(
      &target, [t] { return t->localPosition(); }, [t](Vector3 p) { t->SetLocalPosition(p); },
      endValue, duration);
}

TweenHandle DoScale(Transform& target, Vector3 endValue, float duration) {
  Handle<Transform> t(&target);
  return MakeValue<Vector3>(
      &target, [t] { return t->localScale(); }, [t](Vector3 s) { t->SetLocalScale(s); }, endValue,
      duration);
}

TweenHandle DoScale(Transform& target, float endValue, float duration) {
  return DoScale(target, Vector3(endValue, endValue, endValue), duration);
}

TweenHandle DoRotate(Transform& target, float endDegrees, float duration) {
  Handle<Transform> t(&target);
  return MakeValue<float>(
      &target, [t] { return t->rotation(); }, [t](float r) { t->SetRotation(r); }, endDegrees,
      duration);
}

TweenHandle DoFade(Object& target, std::function<float()> getter, std::function<void(float)> setter,
                   float endAlpha, float duration) {
  return MakeValue<float>(&target, std::move(getter), std::move(setter), endAlpha, duration);
}

TweenHandle DoFade(AlphaTarget& target, float endAlpha, float duration) {
  // A cast sideways from the AlphaTarget base to the Object base of the same instance. It gives
  // null for an AlphaTarget that is not an Object, which no handle could follow.
  auto* owner = dynamic_cast<Object*>(&target);
  if (!owner) {
    Log::Error("tween: a fade target must be a scene object or a component");
    return {};
  }
  // Resolved at each use; the cast finds the AlphaTarget side of the same object again.
  Handle<Object> h(owner);
  return MakeValue<float>(
      owner, [h] { return dynamic_cast<AlphaTarget&>(*h).Alpha(); },
      [h](float a) { dynamic_cast<AlphaTarget&>(*h).SetAlpha(a); }, endAlpha, duration);
}

}  // namespace eng
