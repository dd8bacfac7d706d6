#include "engine/render/draw_context.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/render_device.h"
#include "engine/render/sprite.h"

namespace eng {
namespace {

SDL_Color ToSdl(Color color) {
  Rgba8 c = ToRgba8(color);
  return {c.r, c.g, c.b, c.a};
}
SDL_FPoint Map(const Affine2& m, Vector2 p) {
  return {m.a * p.x + m.c * p.y + m.tx, m.b * p.x + m.d * p.y + m.ty};
}
// How much the map scales areas, as a length factor.
float LinearScale(const Affine2& m) { return std::sqrt(std::abs(m.a * m.d - m.b * m.c)); }

constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
constexpr int kMaxOutlineTexels = 32;

}  // namespace

DrawContext::DrawContext(RenderDevice& device, const Affine2& spaceToDevice, int targetHeight)
    : m_device(device), m_toDevice(spaceToDevice), m_referenceScale(static_cast<float>(targetHeight) / kReferenceHeight) {}

DrawContext::~DrawContext() = default;
DrawContext::DrawContext(DrawContext&&) noexcept = default;

DrawContext DrawContext::ForScreen(RenderDevice& device) {
  Affine2 flip;
  flip.d = -1;
  flip.ty = static_cast<float>(device.height());
  return DrawContext(device, flip, device.height());
}

float DrawContext::pixelsPerUnit() const { return LinearScale(m_toDevice); }

void DrawContext::Submit(Texture* texture, const SDL_Vertex* vertices, int count, const int* indices,
                         int indexCount) {
  SDL_Texture* t = nullptr;
  if (texture && !(t = texture->DeviceTexture(m_device))) return;
  if (t) {  // vertex colours do the tinting here; a copy may have left a modulation behind
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
  }
  SDL_RenderGeometry(m_device.renderer(), t, vertices, count, indices, indexCount);
}

// A quad that lands on the device as a rotated, scaled rectangle is drawn as a copy: SDL's
// software renderer copies an upright rectangle about fifteen times faster than it fills the two
// triangles, and a rotated one about five times faster. Upright copies filter linearly (smooth
// and still fast); rotated ones sample the nearest texel, as triangles do (linear rotation is
// as slow as triangles). False when the map shears the quad: the caller draws triangles.
bool DrawContext::CopyQuad(SDL_Texture* texture, const Affine2& m, Vector2 min, Vector2 max, Color color) {
  float sx = std::hypot(m.a, m.b);
  if (sx < 1e-6f) return true;  // squashed to nothing
  float cs = m.a / sx, sn = m.b / sx;
  float shear = cs * m.c + sn * m.d, sy = -sn * m.c + cs * m.d;  // local y in the quad's own frame
  if (std::abs(shear) > 1e-3f * (std::abs(sy) + sx)) return false;
  int flip = sy > 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;  // device rows run down: upright is sy < 0
  sy = std::abs(sy);
  SDL_FRect dst{m.tx + min.x * sx, flip ? m.ty + min.y * sy : m.ty - max.y * sy, (max.x - min.x) * sx,
                (max.y - min.y) * sy};
  double angle = std::atan2(sn, cs) * math::kRad2Deg;
  if (std::abs(sn) < 1e-4f) {
    angle = 0;
    if (cs < 0) {  // a half turn is a flip both ways about the origin: keep it upright and fast
      dst.x = 2 * m.tx - dst.x - dst.w;
      dst.y = 2 * m.ty - dst.y - dst.h;
      flip ^= SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL;
    }
  }
  if (angle == 0) {
    // SDL truncates the rectangle to whole pixels: a width of 111.99999 would shrink a 112-texel
    // picture by one and blur it. Round the edges instead.
    float x1 = std::round(dst.x + dst.w), y1 = std::round(dst.y + dst.h);
    dst.x = std::round(dst.x), dst.y = std::round(dst.y);
    dst.w = x1 - dst.x, dst.h = y1 - dst.y;
  }
  SDL_FPoint origin{m.tx - dst.x, m.ty - dst.y};
  Rgba8 c = ToRgba8(color);
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
  SDL_SetTextureScaleMode(texture, angle == 0 ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  SDL_RenderCopyExF(m_device.renderer(), texture, nullptr, &dst, angle, &origin, static_cast<SDL_RendererFlip>(flip));
  return true;
}

void DrawContext::DrawGeometry(Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) {
  if (vertices.empty() || indices.empty()) return;
  m_scratch.resize(vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    const Vertex& v = vertices[i];
    m_scratch[i] = {Map(m_toDevice, v.position), ToSdl(v.color), {v.uv.x, v.uv.y}};
  }
  Submit(texture, m_scratch.data(), static_cast<int>(m_scratch.size()), indices.data(),
         static_cast<int>(indices.size()));
}

void DrawContext::DrawQuad(Texture* texture, const Affine2& localToSpace, Vector2 min, Vector2 max, Color color,
                           bool flipX, bool flipY) {
  Affine2 m = m_toDevice * localToSpace;
  if (flipX) m.a = -m.a, m.b = -m.b;
  if (flipY) m.c = -m.c, m.d = -m.d;
  if (texture) {
    SDL_Texture* t = texture->DeviceTexture(m_device);
    if (!t || CopyQuad(t, m, min, max, color)) return;
  }
  SDL_Color c = ToSdl(color);
  // Texture rows run top down: the quad's top edge (max.y) samples v = 0.
  SDL_Vertex quad[4] = {{Map(m, {min.x, max.y}), c, {0, 0}},
                        {Map(m, {max.x, max.y}), c, {1, 0}},
                        {Map(m, {max.x, min.y}), c, {1, 1}},
                        {Map(m, {min.x, min.y}), c, {0, 1}}};
  Submit(texture, quad, 4, kQuadIndices, 6);
}

void DrawContext::DrawSprite(const Sprite& sprite, const Affine2& localToSpace, Color color, bool flipX, bool flipY) {
  Vector2 size = sprite.size();
  Vector2 min{-sprite.pivot().x * size.x, -sprite.pivot().y * size.y};
  float devicePerTexel = LinearScale(m_toDevice * localToSpace) / sprite.texelsPerUnit();
  DrawQuad(&sprite.TextureFor(devicePerTexel), localToSpace, min, min + size, color, flipX, flipY);
}

void DrawContext::DrawSpriteOutline(const Sprite& sprite, const Affine2& localToSpace, float widthAtReference,
                                    Color color, bool flipX, bool flipY) {
  float devicePixels = widthAtReference * m_referenceScale;
  float devicePerTexel = LinearScale(m_toDevice * localToSpace) / sprite.texelsPerUnit();
  if (devicePixels <= 0 || devicePerTexel <= 0) return;
  int radius = std::clamp(static_cast<int>(std::lround(devicePixels / devicePerTexel)), 1, kMaxOutlineTexels);
  float grow = static_cast<float>(radius) / sprite.texelsPerUnit();
  Vector2 size = sprite.size();
  Vector2 min{-sprite.pivot().x * size.x - grow, -sprite.pivot().y * size.y - grow};
  Vector2 max = min + size + Vector2{2 * grow, 2 * grow};
  DrawQuad(&sprite.Silhouette(radius), localToSpace, min, max, color, flipX, flipY);
}

void DrawContext::FillQuad(const Affine2& localToSpace, Vector2 min, Vector2 max, Color color) {
  DrawQuad(nullptr, localToSpace, min, max, color, false, false);
}

void DrawContext::FillCircle(Vector2 centre, float radius, Color color) {
  float pixels = radius * LinearScale(m_toDevice);
  int segments = std::clamp(static_cast<int>(pixels), 12, 64);
  SDL_Color c = ToSdl(color);
  m_scratch.clear();
  m_scratch.push_back({Map(m_toDevice, centre), c, {0, 0}});
  std::vector<int> indices;
  for (int i = 0; i < segments; ++i) {
    float a = 2 * math::kPi * static_cast<float>(i) / static_cast<float>(segments);
    m_scratch.push_back({Map(m_toDevice, centre + Vector2{std::cos(a), std::sin(a)} * radius), c, {0, 0}});
    indices.insert(indices.end(), {0, 1 + i, 1 + (i + 1) % segments});
  }
  Submit(nullptr, m_scratch.data(), static_cast<int>(m_scratch.size()), indices.data(),
         static_cast<int>(indices.size()));
}

}  // namespace eng
