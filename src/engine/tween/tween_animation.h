#pragma once
// A tween authored on an object: what to drive, towards what, how long, with which easing,
// found and restarted by its id (a popup restarts the "Display" animations of its buttons).
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace eng {

// Move and LocalMove drive the position, Scale the local scale, Rotate the world rotation and
// Fade the alpha of the object's AlphaTarget component. All but Fade take no time while motion is
// reduced (motion.h).
enum class TweenAnimationType { Move, LocalMove, Scale, Rotate, Fade };

template <>
struct EnumMembers<TweenAnimationType> {
  static constexpr std::pair<TweenAnimationType, std::string_view> kList[] = {
      {TweenAnimationType::Move, "Move"},
      {TweenAnimationType::LocalMove, "LocalMove"},
      {TweenAnimationType::Scale, "Scale"},
      {TweenAnimationType::Rotate, "Rotate"},
      {TweenAnimationType::Fade, "Fade"}};
};

class TweenAnimation final : public Component {
 public:
  std::string id;
  TweenAnimationType animationType = TweenAnimationType::Move;
  Vector3 endValue;  // Rotate reads x as degrees, Fade reads x as alpha
  float duration = 1;
  float delay = 0;
  Ease easeType = Ease::OutQuad;
  bool autoPlay = false;  // plays once when the component starts

  void Start() override;
  // Kills the previous play, without completing it, and plays again from the current value.
  void Restart();
  // Restarts every animation of `target` (not its children) with this id; returns how many.
  // None is an authoring slip: logged as a warning.
  static int Restart(GameObject& target, std::string_view id);

  static void Describe(Fields<TweenAnimation>& f);

 private:
  TweenHandle Play();
  TweenHandle m_play;
};

}  // namespace eng
