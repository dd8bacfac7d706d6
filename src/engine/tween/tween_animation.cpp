/*
 * Turns an authored animation into a running tween. Restarting kills the handle of the previous
 * play, makes the tween that animationType asks for, sets ease and delay on it and keeps its
 * handle, so that the next restart can kill it in turn. Starting with autoPlay and restarting by
 * id both go through this path.
 */
#include "engine/tween/tween_animation.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/motion.h"

namespace eng {

void TweenAnimation::Start() {
  if (autoPlay) Restart();
}

void TweenAnimation::Restart() {
  // Killed before the new tween is made, or the two would write the same value side by side. On an
  // empty or ended handle this does nothing.
  m_play.Kill();
  m_play = Play().SetEase(easeType).SetDelay(delay);
}

int TweenAnimation::Restart(GameObject& target, std::string_view id) {
  int count = 0;
  for (TweenAnimation* animation : target.GetComponents<TweenAnimation>()) {
    if (animation->id != id) continue;
    animation->Restart();
    ++count;
  }
  // Counts matching ids, even where Play then fails to make a tween.
  if (count == 0)
    Log::Warning("tween: \"" + target.name() + "\" has no tween animation \"" + std::string(id) +
                 "\"");
  return count;
}

TweenHandle TweenAnimation::Play() {
  // Authored animations dress the screens: their motion honours the reduced-motion switch.
  const float motion = Motion::Seconds(duration);
  switch (animationType) {
    case TweenAnimationType::Move:
      return DoMove(transform(), endValue, motion);
    case TweenAnimationType::LocalMove:
      return DoLocalMove(transform(), endValue, motion);
    case TweenAnimationType::Scale:
      return DoScale(transform(), endValue, motion);
    case TweenAnimationType::Rotate:
      return DoRotate(transform(), endValue.x, motion);
    case TweenAnimationType::Fade:
      if (AlphaTarget* target = GetComponent<AlphaTarget>())
        return DoFade(*target, endValue.x, duration);
      Log::Error("tween: \"" + gameObject().name() + "\" has no alpha target for its fade \"" + id +
                 "\"");
      // SetEase and SetDelay, chained onto this empty handle by Restart, do nothing.
      return {};
  }
  Log::Error("tween: animation \"" + id + "\" on \"" + gameObject().name() +
             "\" has an unknown type");
  return {};
}

void TweenAnimation::Describe(Fields<TweenAnimation>& f) {
  f.Field("id", &TweenAnimation::id)
      .Field("animationType", &TweenAnimation::animationType)
      .Field("endValue", &TweenAnimation::endValue)
      .Field("duration", &TweenAnimation::duration)
      .Field("delay", &TweenAnimation::delay)
      .Field("easeType", &TweenAnimation::easeType)
      .Field("autoPlay", &TweenAnimation::autoPlay);
}

}  // namespace eng
