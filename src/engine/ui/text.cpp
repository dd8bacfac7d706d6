#include "engine/ui/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/draw_context.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"

namespace eng::ui {
namespace {

int Column(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }     // 0 top, 1 middle, 2 bottom

// The surface as straight-alpha RGBA rows, or an empty image (and the surface freed either way).
Image ToImage(SDL_Surface* surface) {
  Image out;
  if (!surface) return out;
  if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0)) {
    out = Image(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
      const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
      std::copy(row, row + rgba->w * 4, out.rgba.begin() + static_cast<ptrdiff_t>(y) * rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
  }
  SDL_FreeSurface(surface);
  return out;
}

// `top` over `bottom` at (dx, dy), both straight alpha.
void Over(Image& bottom, const Image& top, int dx, int dy) {
  for (int y = 0; y < top.height; ++y) {
    for (int x = 0; x < top.width; ++x) {
      int bx = x + dx, by = y + dy;
      if (bx < 0 || by < 0 || bx >= bottom.width || by >= bottom.height) continue;
      Rgba8 t = top.At(x, y), b = bottom.At(bx, by);
      float ta = t.a / 255.0f, ba = b.a / 255.0f;
      float a = ta + ba * (1 - ta);
      if (a <= 0) continue;
      auto mix = [&](uint8_t tc, uint8_t bc) {
        return static_cast<uint8_t>(std::lround((tc * ta + bc * ba * (1 - ta)) / a));
      };
      bottom.Set(bx, by, {mix(t.r, b.r), mix(t.g, b.g), mix(t.b, b.b), static_cast<uint8_t>(std::lround(a * 255))});
    }
  }
}

SDL_Surface* RenderLines(TTF_Font* font, const std::string& text, Rgba8 c, int wrapPixels) {
  return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{c.r, c.g, c.b, c.a},
                                        static_cast<Uint32>(std::max(0, wrapPixels)));
}

}  // namespace

void Text::Render(const Look& look) {
  m_picture = nullptr;
  if (look.text.empty()) return;
  TTF_Font* f = detail::FindFont(look.font, look.bold, look.pixelSize);
  if (!f) return;
  constexpr int kAlign[3] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER, TTF_WRAPPED_ALIGN_RIGHT};
  TTF_SetFontWrappedAlign(f, kAlign[look.align]);
  Image picture = ToImage(RenderLines(f, look.text, look.fill, look.wrapPixels));
  if (picture.empty()) {
    Log::Error("ui: \"" + transform().Path() + "\": cannot draw its text: " + TTF_GetError());
    return;
  }
  if (look.outlinePixels > 0) {
    // The outline pass draws every glyph grown by the width; the fill goes over it, offset by it.
    TTF_SetFontOutline(f, look.outlinePixels);
    Image outline = ToImage(RenderLines(f, look.text, look.outline, look.wrapPixels + 2 * look.outlinePixels));
    TTF_SetFontOutline(f, 0);
    if (!outline.empty()) {
      Over(outline, picture, look.outlinePixels, look.outlinePixels);
      picture = std::move(outline);
    }
  }
  m_picture = Sprite::FromImage(std::move(picture), 1, {0, 0});
}

void Text::DrawGraphic(DrawContext& screen, float groupAlpha) {
  Color tinted = DrawColor(groupAlpha);
  if (tinted.a <= 0) return;
  const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
  float scale = canvas ? canvas->scaleFactor() : 1.0f;  // picture pixels per canvas unit
  Rect r = rectTransform().rect();
  Color opaque = color;
  opaque.a = 1;
  int outlinePixels = outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(outlineWidth * scale))) : 0;
  Look look{text,
            font,
            bold,
            static_cast<int>(std::lround(fontSize * scale)),
            outlinePixels,
            std::max(0, static_cast<int>(std::floor(r.size.x * scale)) - 2 * outlinePixels),
            Column(alignment),
            ToRgba8(opaque),
            ToRgba8(outlineColor)};
  if (!m_look || !(*m_look == look)) {
    m_look = look;
    Render(look);
  }
  if (!m_picture) return;
  Vector2 size = m_picture->size() / scale;
  float x = Column(alignment) == 0 ? r.min.x : Column(alignment) == 1 ? r.center().x - size.x / 2 : r.max().x - size.x;
  float y = Row(alignment) == 0 ? r.max().y - size.y : Row(alignment) == 1 ? r.center().y - size.y / 2 : r.min.y;
  Affine2 place{1 / scale, 0, 0, 1 / scale, x, y, 0};
  // The colours are in the picture; the draw adds the fade and any state tint.
  Color tint = this->tint();
  tint.a = tinted.a;
  screen.DrawSprite(*m_picture, LocalToScreen() * place, tint);
}

void Text::Describe(Fields<Text>& f) {
  f.Inherit<Graphic>()
      .Field("text", &Text::text)
      .Field("font", &Text::font)
      .Field("bold", &Text::bold)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("outlineColor", &Text::outlineColor)
      .Field("outlineWidth", &Text::outlineWidth);
}

}  // namespace eng::ui
