#include "engine/ui/image.h"

#include "engine/render/draw_context.h"

namespace eng::ui {
namespace {

void SetSize(RectTransform& rt, Vector2 size) {
  rt.SetAnchors(rt.anchorMin, rt.anchorMin);
  rt.SetSizeDelta(size);
}

// The part of `r` a picture of `aspect` (width / height) fills when it fits inside, placed by
// the pivot along the axis it does not fill.
Rect Fitted(const Rect& r, Vector2 pivot, float aspect) {
  if (r.size.x <= 0 || r.size.y <= 0 || aspect <= 0) return r;
  Vector2 size = r.size;
  if (size.x / size.y > aspect) size.x = size.y * aspect;
  else size.y = size.x / aspect;
  Vector2 spare = r.size - size;
  return {r.min + Vector2{spare.x * pivot.x, spare.y * pivot.y}, size};
}

}  // namespace

void Image::SetNativeSize() {
  if (sprite) SetSize(rectTransform(), sprite->size() * kCanvasUnitsPerWorldUnit);
}

void Image::DrawGraphic(DrawContext& screen, float groupAlpha) {
  Color c = DrawColor(groupAlpha);
  if (c.a <= 0) return;
  Rect r = rectTransform().laidOutRect();  // the canvas has just laid out
  Affine2 toScreen = LocalToScreen();
  if (!sprite) {
    screen.FillQuad(toScreen, r.min, r.max(), c);
    return;
  }
  Vector2 size = sprite->size();
  if (size.x <= 0 || size.y <= 0) return;
  if (preserveAspect) r = Fitted(r, rectTransform().pivot, size.x / size.y);
  // The sprite's quad lies around its own pivot: move that onto the rectangle and stretch.
  Vector2 at = r.min + Vector2{sprite->pivot().x * r.size.x, sprite->pivot().y * r.size.y};
  Affine2 place{r.size.x / size.x, 0, 0, r.size.y / size.y, at.x, at.y, 0};
  screen.DrawSprite(*sprite, toScreen * place, c);
}

void Image::Describe(Fields<Image>& f) {
  f.Inherit<Graphic>().Field("sprite", &Image::sprite).Field("preserveAspect", &Image::preserveAspect);
}

void RawImage::SetNativeSize() {
  if (texture)
    SetSize(rectTransform(), {static_cast<float>(texture->width()), static_cast<float>(texture->height())});
}

void RawImage::DrawGraphic(DrawContext& screen, float groupAlpha) {
  Color c = DrawColor(groupAlpha);
  if (!texture || c.a <= 0) return;
  Rect r = rectTransform().laidOutRect();  // the canvas has just laid out
  Affine2 m = LocalToScreen();
  auto at = [&](float x, float y) { return m.Apply(Vector2{x, y}).xy(); };
  // Texture rows run top down: the top edge samples v = 0.
  const Vertex quad[4] = {{at(r.min.x, r.max().y), {0, 0}, c},
                          {at(r.max().x, r.max().y), {1, 0}, c},
                          {at(r.max().x, r.min.y), {1, 1}, c},
                          {at(r.min.x, r.min.y), {0, 1}, c}};
  constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  screen.DrawGeometry(texture.get(), quad, kIndices);
}

void RawImage::Describe(Fields<RawImage>& f) { f.Inherit<Graphic>(); }

}  // namespace eng::ui
