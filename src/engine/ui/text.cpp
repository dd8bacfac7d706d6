#include "engine/ui/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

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

// Breaks the text into lines no wider than `width` pixels (0: only at line breaks), between
// words; a word wider than that gets a line of its own and runs over.
std::vector<std::string> WrapLines(TTF_Font* font, const std::string& text, int width) {
  auto fits = [&](const std::string& line) {
    int w = 0, h = 0;
    return width <= 0 || (TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0 && w <= width);
  };
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = std::min(text.find('\n', start), text.size());
    std::string line;
    size_t at = start;
    while (at < end) {
      size_t space = std::min(text.find(' ', at), end);
      std::string word = text.substr(at, space - at);
      at = space + 1;
      if (word.empty()) continue;
      std::string longer = line.empty() ? word : line + " " + word;
      if (line.empty() || fits(longer)) {
        line = std::move(longer);
      } else {
        lines.push_back(std::move(line));
        line = std::move(word);
      }
    }
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

// Draws the lines in colour `c` into the block, each placed across it by `align` (0 left,
// 1 centre, 2 right) and `lineSkip` below the one before, offset by (dx, dy). False when SDL2_ttf
// could not draw one.
bool DrawLines(Image& block, TTF_Font* font, const std::vector<std::string>& lines, Rgba8 c, int align,
               int lineSkip, int dx, int dy) {
  bool ok = true;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    Image line = ToImage(TTF_RenderUTF8_Blended(font, lines[i].c_str(), SDL_Color{c.r, c.g, c.b, c.a}));
    ok = ok && !line.empty();
    int x = (block.width - line.width - 2 * dx) * align / 2 + dx;
    Over(block, line, x, static_cast<int>(i) * lineSkip + dy);
  }
  return ok;
}

}  // namespace

void Text::Render(const Look& look) {
  m_picture = nullptr;
  if (look.text.empty()) return;
  TTF_Font* f = detail::FindFont(look.font, look.bold, look.pixelSize);
  if (!f) return;
  std::vector<std::string> lines = WrapLines(f, look.text, look.wrapPixels);
  int widest = 0;
  for (const std::string& line : lines) {
    int w = 0, h = 0;
    if (!line.empty() && TTF_SizeUTF8(f, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
  }
  if (widest == 0) return;  // spaces and line breaks only
  int o = look.outlinePixels;
  int skip = TTF_FontLineSkip(f);
  Image block(widest + 2 * o, (static_cast<int>(lines.size()) - 1) * skip + TTF_FontHeight(f) + 2 * o);
  bool ok = true;
  if (o > 0) {
    // The outline pass draws every glyph grown by the width; the fill goes over it, offset by it.
    TTF_SetFontOutline(f, o);
    ok = DrawLines(block, f, lines, look.outline, look.align, skip, 0, 0);
    TTF_SetFontOutline(f, 0);
  }
  ok = DrawLines(block, f, lines, look.fill, look.align, skip, o, o) && ok;
  if (!ok) Log::Error("ui: \"" + transform().Path() + "\": SDL2_ttf cannot draw its text: " + TTF_GetError());
  m_picture = Sprite::FromImage(std::move(block), 1, {0, 0});
}

void Text::DrawGraphic(DrawContext& screen, float groupAlpha) {
  Color tinted = DrawColor(groupAlpha);
  if (tinted.a <= 0) return;
  const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
  float scale = canvas ? canvas->scaleFactor() : 1.0f;  // picture pixels per canvas unit
  Rect r = rectTransform().laidOutRect();  // the canvas has just laid out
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
