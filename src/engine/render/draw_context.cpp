#include "engine/render/draw_context.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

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

// A quad that lands on the device as a rotated, scaled rectangle is drawn as a copy: SDL's
// software renderer copies an upright rectangle about fifteen times faster than it fills the two
// triangles. Upright copies of a picture made at the drawn size, mirroring included, take SDL's
// plain blitters; rotated ones too, as a raster turned once per angle step (nearest texel, as
// triangles sample).
std::optional<DrawContext::Placement> DrawContext::Place(const Affine2& m, Vector2 min, Vector2 max) {
  float sx = std::hypot(m.a, m.b);
  if (sx < 1e-6f) return Placement{0, 0, 0, 0, 0, 0, 0, false, false};  // squashed to nothing
  float cs = m.a / sx, sn = m.b / sx;
  float shear = cs * m.c + sn * m.d, sy = -sn * m.c + cs * m.d;  // local y in the quad's own frame
  if (std::abs(shear) > 1e-3f * (std::abs(sy) + sx)) return std::nullopt;
  bool mirrorY = sy > 0;  // device rows run down: upright is sy < 0
  bool mirrorX = false;
  sy = std::abs(sy);
  Placement p{m.tx + min.x * sx, mirrorY ? m.ty + min.y * sy : m.ty - max.y * sy, (max.x - min.x) * sx,
              (max.y - min.y) * sy, std::atan2(sn, cs) * math::kRad2Deg, 0, 0, mirrorX, mirrorY};
  if (std::abs(sn) < 1e-4f) {
    p.angle = 0;
    if (cs < 0) {  // a half turn is a mirror both ways about the origin: keep it upright and fast
      p.x = 2 * m.tx - p.x - p.width;
      p.y = 2 * m.ty - p.y - p.height;
      p.mirrorX = !p.mirrorX, p.mirrorY = !p.mirrorY;
    }
    // SDL truncates the rectangle to whole pixels: a width of 111.99999 would shrink a 112-texel
    // picture by one and blur it. Round the edges instead.
    float x1 = std::round(p.x + p.width), y1 = std::round(p.y + p.height);
    p.x = std::round(p.x), p.y = std::round(p.y);
    p.width = x1 - p.x, p.height = y1 - p.y;
  } else {
    p.width = std::round(p.width), p.height = std::round(p.height);  // so the picture is copied 1:1
  }
  p.originX = m.tx - p.x, p.originY = m.ty - p.y;
  return p;
}

void DrawContext::Copy(ImageTexture& picture, const Placement& p, Color color) {
  if (p.width <= 0 || p.height <= 0) return;
  ImageTexture& tinted = picture.Tinted(ToRgba8(color));
  if (p.angle == 0) {
    m_device.Copy(tinted, {p.x, p.y, p.width, p.height});
    return;
  }
  // A turned copy is an upright copy of a turned raster, centred where the turn takes the
  // rectangle's centre: SDL would turn the texels again for every copy.
  ImageTexture& turned = tinted.Turned(p.angle, static_cast<int>(p.width), static_cast<int>(p.height));
  const double radians = p.angle * std::numbers::pi / 180;
  const double cs = std::cos(radians), sn = std::sin(radians);
  const double dx = p.width * 0.5 - p.originX, dy = p.height * 0.5 - p.originY;
  const double cx = p.x + p.originX + dx * cs - dy * sn, cy = p.y + p.originY + dx * sn + dy * cs;
  const float w = static_cast<float>(turned.width()), h = static_cast<float>(turned.height());
  m_device.Copy(turned, {static_cast<float>(std::round(cx - w * 0.5)), static_cast<float>(std::round(cy - h * 0.5)), w, h});
}

void DrawContext::DrawGeometry(Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) {
  if (vertices.empty() || indices.empty()) return;
  m_scratch.resize(vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    const Vertex& v = vertices[i];
    m_scratch[i] = {Map(m_toDevice, v.position), ToSdl(v.color), {v.uv.x, v.uv.y}};
  }
  m_device.Geometry(texture, m_scratch.data(), static_cast<int>(m_scratch.size()), indices.data(),
                    static_cast<int>(indices.size()));
}

void DrawContext::DrawQuadTriangles(Texture* texture, const Affine2& m, Vector2 min, Vector2 max, Color color) {
  SDL_Color c = ToSdl(color);
  // Texture rows run top down: the quad's top edge (max.y) samples v = 0.
  SDL_Vertex quad[4] = {{Map(m, {min.x, max.y}), c, {0, 0}},
                        {Map(m, {max.x, max.y}), c, {1, 0}},
                        {Map(m, {max.x, min.y}), c, {1, 1}},
                        {Map(m, {min.x, min.y}), c, {0, 1}}};
  m_device.Geometry(texture, quad, 4, kQuadIndices, 6);
}

namespace {

Affine2 Mirror(Affine2 m, bool flipX, bool flipY) {
  if (flipX) m.a = -m.a, m.b = -m.b;
  if (flipY) m.c = -m.c, m.d = -m.d;
  return m;
}

int Pixels(float length) { return std::max(1, static_cast<int>(std::lround(length))); }

}  // namespace

void DrawContext::DrawSprite(const Sprite& sprite, const Affine2& localToSpace, Color color, bool flipX, bool flipY) {
  Vector2 size = sprite.size();
  Vector2 min{-sprite.pivot().x * size.x, -sprite.pivot().y * size.y};
  Affine2 m = Mirror(m_toDevice * localToSpace, flipX, flipY);
  if (std::optional<Placement> p = Place(m, min, min + size)) {
    if (p->width <= 0 || p->height <= 0) return;
    Copy(sprite.Picture(Pixels(p->width), Pixels(p->height), p->mirrorX, p->mirrorY), *p, color);
    return;
  }
  float pixels = LinearScale(m) / sprite.pixelsPerUnit();  // device pixels per nominal pixel
  ImageTexture& picture = sprite.Picture(Pixels(pixels * static_cast<float>(sprite.pixelWidth())),
                                         Pixels(pixels * static_cast<float>(sprite.pixelHeight())));
  DrawQuadTriangles(&picture, m, min, min + size, color);
}

void DrawContext::DrawSpriteOutline(const Sprite& sprite, const Affine2& localToSpace, float widthAtReference,
                                    Color color, bool flipX, bool flipY) {
  float devicePixels = widthAtReference * m_referenceScale;
  if (devicePixels <= 0) return;
  Vector2 size = sprite.size();
  Vector2 min{-sprite.pivot().x * size.x, -sprite.pivot().y * size.y};
  Affine2 m = Mirror(m_toDevice * localToSpace, flipX, flipY);
  std::optional<Placement> p = Place(m, min, min + size);
  if (p && (p->width <= 0 || p->height <= 0)) return;
  float pixels = LinearScale(m) / sprite.pixelsPerUnit();
  int w = p ? Pixels(p->width) : Pixels(pixels * static_cast<float>(sprite.pixelWidth()));
  int h = p ? Pixels(p->height) : Pixels(pixels * static_cast<float>(sprite.pixelHeight()));
  ImageTexture& picture = sprite.Picture(w, h, p && p->mirrorX, p && p->mirrorY);
  float devicePerTexel = static_cast<float>(w) / static_cast<float>(picture.width());
  int radius = std::clamp(static_cast<int>(std::lround(devicePixels / devicePerTexel)), 1, kMaxOutlineTexels);
  ImageTexture& silhouette = picture.Silhouette(radius);
  float gx = static_cast<float>(radius) * static_cast<float>(w) / static_cast<float>(picture.width());
  float gy = static_cast<float>(radius) * static_cast<float>(h) / static_cast<float>(picture.height());
  if (p) {
    Placement grown = *p;
    grown.x -= gx, grown.y -= gy, grown.width += 2 * gx, grown.height += 2 * gy;
    grown.originX += gx, grown.originY += gy;
    Copy(silhouette, grown, color);
    return;
  }
  Vector2 grow{static_cast<float>(radius) * size.x / static_cast<float>(picture.width()),
               static_cast<float>(radius) * size.y / static_cast<float>(picture.height())};
  DrawQuadTriangles(&silhouette, m, min - grow, min + size + grow, color);
}

void DrawContext::FillQuad(const Affine2& localToSpace, Vector2 min, Vector2 max, Color color) {
  Affine2 m = m_toDevice * localToSpace;
  std::optional<Placement> p = Place(m, min, max);
  if (p && p->angle == 0) {
    if (p->width > 0 && p->height > 0) m_device.FillRect({p->x, p->y, p->width, p->height}, ToRgba8(color));
    return;
  }
  DrawQuadTriangles(nullptr, m, min, max, color);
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
  m_device.Geometry(nullptr, m_scratch.data(), static_cast<int>(m_scratch.size()), indices.data(),
                    static_cast<int>(indices.size()));
}

}  // namespace eng
