#pragma once
// A label: UTF-8 text in a font found through fontconfig, drawn with SDL2_ttf into a picture
// that is made again only when what it shows changes (text, font, size, colours, outline, the
// wrapping width), not when it moves, scales or fades. Lines wrap at the rectangle's width and
// may run out of it vertically; the block of lines is placed in the rectangle by `alignment`.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/enum_names.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace eng::ui {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text final : public Graphic {
 public:
  static constexpr Color kDefaultColor{0x2B / 255.0f, 0x2D / 255.0f, 0x42 / 255.0f, 1};

  std::string text;
  std::string font = "DejaVu Sans";  // a fontconfig family name
  bool bold = true;
  float fontSize = 40;               // em height in canvas units
  TextAnchor alignment = TextAnchor::MiddleCenter;
  Color outlineColor = kDefaultColor;
  float outlineWidth = 0;            // canvas units around every glyph; 0 draws no outline

  Text() { color = kDefaultColor; }

  void DrawGraphic(DrawContext& screen, float groupAlpha) override;
  void AddLook(StateWords& out) const override;

  static void Describe(Fields<Text>& f);

 private:
  // Everything the picture depends on; the colours' alphas are applied when drawing.
  struct Look {
    std::string text, font;
    bool bold;
    int pixelSize, outlinePixels, wrapPixels, align;
    Rgba8 fill, outline;
    bool operator==(const Look&) const = default;
  };
  void Render(const Look& look);

  std::optional<Look> m_look;
  std::shared_ptr<Sprite> m_picture;  // null when there is nothing to draw
};

}  // namespace eng::ui

template <>
struct eng::EnumMembers<eng::ui::TextAnchor> {
  using A = eng::ui::TextAnchor;
  static constexpr std::pair<A, std::string_view> kList[] = {
      {A::UpperLeft, "UpperLeft"},   {A::UpperCenter, "UpperCenter"},   {A::UpperRight, "UpperRight"},
      {A::MiddleLeft, "MiddleLeft"}, {A::MiddleCenter, "MiddleCenter"}, {A::MiddleRight, "MiddleRight"},
      {A::LowerLeft, "LowerLeft"},   {A::LowerCenter, "LowerCenter"},   {A::LowerRight, "LowerRight"}};
};
