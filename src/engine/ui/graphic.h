#pragma once
// Base of everything a canvas draws. A graphic fills its object's rectangle; its colour is
// multiplied by a tint (set by a button or toggle for its state) and its alpha by the alphas of
// the canvas groups above it. A graphic with raycastTarget is what UI raycasts hit.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <string_view>
#include <vector>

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

// A list of plain words that describe a state: two equal lists stand for the same state. The
// canvas keeps one of its whole tree to tell a frame in which nothing changed.
class StateWords {
 public:
  void Add(uint32_t w) {
    if (m_size == m_words.size()) m_words.resize(std::max<size_t>(256, m_words.size() * 2));
    m_words[m_size++] = w;
  }
  void Add(bool b) { Add(static_cast<uint32_t>(b)); }
  void Add(int i) { Add(static_cast<uint32_t>(i)); }
  void Add(float f) { Add(std::bit_cast<uint32_t>(f)); }
  void Add(uint64_t w) {
    Add(static_cast<uint32_t>(w));
    Add(static_cast<uint32_t>(w >> 32));
  }
  void Add(const void* p) { Add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p))); }
  void Add(Vector2 v) {
    Add(v.x);
    Add(v.y);
  }
  void Add(Vector3 v) {
    Add(v.x);
    Add(v.y);
    Add(v.z);
  }
  void Add(Color c) {
    Add(c.r);
    Add(c.g);
    Add(c.b);
    Add(c.a);
  }
  void Add(std::string_view s);
  void Add(const Affine2& m);

  void Clear() { m_size = 0; }
  bool operator==(const StateWords& o) const {
    return m_size == o.m_size && std::equal(m_words.begin(), m_words.begin() + static_cast<ptrdiff_t>(m_size), o.m_words.begin());
  }

 private:
  std::vector<uint32_t> m_words;  // the first m_size count: growing by hand is cheaper than push_back
  size_t m_size = 0;
};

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
  // Adds everything DrawGraphic reads besides the object's place, the group alpha and whether
  // it is enabled, which the canvas adds itself. A subclass adds its own fields after this.
  virtual void AddLook(StateWords& out) const;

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
