#pragma once
// The press on most buttons: a quick swell and return with the click sound. Bound in the scene
// to the button's click; further clicks are ignored until the press has played out.
#include "engine/content/action_list.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"

namespace game {

class BaseButton final : public eng::Component {
 public:
  // Each half of the press: out to the pressed size, then back.
  static constexpr float kHalfPressSeconds = 0.05f;

  eng::ActionList completedAnimCallback;  // invoked once the press has played out
  float percentScale = 105;               // the pressed size, in percent of the normal one
  bool isAnimRun = false;
  bool isSound = true;

  void ButtonClick();

  static void Describe(eng::Fields<BaseButton>& f);

 private:
  void PressedOut();
  void PressDone();

  eng::Vector3 m_normalScale;
};

}  // namespace game
