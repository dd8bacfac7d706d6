#pragma once
// Base of everything a canvas draws. A graphic fills its object's rectangle; its colour is
// multiplied by a tint (set by a button or toggle for its state) and its alpha by the alphas of
// the canvas groups above it. A graphic with raycastTarget is what UI raycasts hit.
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/tween/alpha_target.h"
#include "engine/ui/rect_transform.h"

namespace eng {
class DrawContext;
}

namespace eng::ui {

class Graphic : public Component, public AlphaTarget {
 public:
  Color color;
  bool raycastTarget = true;

  float Alpha() const override { return color.a; }
  void SetAlpha(float alpha) override { color.a = alpha; }

  // Multiplies `color` while drawing, without changing it.
  void SetTint(Color tint) { m_tint = tint; }
  Color tint() const { return m_tint; }

  RectTransform& rectTransform() const { return *GetComponent<RectTransform>(); }

  // Draws in engine screen pixels; `groupAlpha` is the product of the enclosing groups' alphas.
  virtual void DrawGraphic(DrawContext& screen, float groupAlpha) = 0;

  // Subclasses that wake must call this first: it gives the object a RectTransform.
  void Awake() override;

  static void Describe(Fields<Graphic>& f);

 protected:
  // color × tint, with the alpha also × groupAlpha.
  Color DrawColor(float groupAlpha) const;
  // The map from the object's local space (canvas units, origin at the pivot) to screen pixels.
  Affine2 LocalToScreen() const { return transform().LocalToWorld(); }

 private:
  Color m_tint;
};

}  // namespace eng::ui
