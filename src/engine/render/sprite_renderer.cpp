/*
 * Submits at most two draws per call, the outline before the sprite so that the sprite covers it,
 * and registers the drawn fields by name.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/render/draw_context.h"

namespace eng {
void SpriteRenderer::Draw(DrawContext& ctx) {
  if (!sprite) return;
  const Material& m = drawMaterial();
  Affine2 toWorld = transform().LocalToWorld();
  Color tint = Tinted(color, m.color);
  if (m.shader == Shader::Outline) {
    float size = m.ResolveFloat("_OutlineSize", propertyBlock(), kDefaultOutlineSize);
    Color outline = m.ResolveColor("_OutlineColor", propertyBlock(), Color{});
    // Fades the outline together with the sprite: with a tint alpha of 0.5, an outline alpha of
    // 0.8 goes out as 0.4.
    outline.a *= tint.a;
    ctx.DrawSpriteOutline(*sprite, toWorld, size, outline, flipX, flipY);
  }
  ctx.DrawSprite(*sprite, toWorld, tint, flipX, flipY);
}

void SpriteRenderer::Describe(Fields<SpriteRenderer>& f) {
  f.Inherit<Renderer>()
      .Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY);
}

}  // namespace eng
