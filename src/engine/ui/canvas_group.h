#pragma once
// Settings shared by a whole subtree of the UI.
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/tween/alpha_target.h"

namespace eng::ui {

// Multiplies the alpha of every graphic below it (nested groups multiply), can make the
// subtree ignore the pointer, and can switch off its buttons and toggles. Fades target it.
class CanvasGroup final : public Component, public AlphaTarget {
 public:
  float alpha = 1;             // 0 transparent .. 1 opaque
  bool interactable = true;    // false: buttons and toggles below ignore clicks and look disabled
  bool blocksRaycasts = true;  // false: raycasts pass through the subtree to what lies beneath

  float Alpha() const override { return alpha; }
  void SetAlpha(float value) override { alpha = value; }

  static void Describe(Fields<CanvasGroup>& f);
};

// Clips what its subtree draws to its own rectangle (its screen-aligned bounds), and keeps
// raycasts from hitting what lies outside it: the viewport of a scroll view.
class RectMask2D final : public Component {
 public:
  void Awake() override;
};

}  // namespace eng::ui
