/*
 * Holds what all graphics share: packing their state into words, ensuring a RectTransform and
 * computing the drawn colour. AddLook records the same colour and tint that DrawColor combines, so
 * a change in either shows up when the words are compared.
 */
#include "engine/ui/graphic.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/material.h"

namespace eng::ui {

void StateWords::Add(std::string_view s) {
  // The length goes first because a short last group is not padded: "a" and a zero byte followed
  // by "a" both pack to 0x61. "abcde" gives the length 5 as two words, then 0x61626364 and 0x65.
  Add(static_cast<uint64_t>(s.size()));
  for (size_t i = 0; i < s.size(); i += 4) {
    uint32_t w = 0;
    for (size_t k = i; k < std::min(s.size(), i + 4); ++k) w = w << 8 | static_cast<uint8_t>(s[k]);
    Add(w);
  }
}

void StateWords::Add(const Affine2& m) {
  for (float f : {m.a, m.b, m.c, m.d, m.tx, m.ty, m.tz}) Add(f);
}

void Graphic::AddLook(StateWords& out) const {
  out.Add(color);
  out.Add(m_tint);
}

void Graphic::Awake() { RectTransform::Require(gameObject()); }

Color Graphic::DrawColor(float groupAlpha) const {
  Color c = Tinted(color, m_tint);
  c.a *= groupAlpha;
  return c;
}

void Graphic::Describe(Fields<Graphic>& f) {
  f.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace eng::ui
