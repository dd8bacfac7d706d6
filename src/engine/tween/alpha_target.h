#pragma once
// What alpha fades write to. Drawn components with an opacity (images, sprite renderers,
// canvas groups) implement it beside their Component base, so a fade can find them on an
// object with GetComponent<AlphaTarget>() and keep a handle to them.

namespace eng {

class AlphaTarget {
 public:
  virtual ~AlphaTarget() = default;
  // 0 transparent .. 1 opaque.
  virtual float Alpha() const = 0;
  virtual void SetAlpha(float alpha) = 0;
};

}  // namespace eng
