#include "engine/render/line_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sprite.h"

namespace eng {
namespace {

Vector2 Normal(Vector2 direction) { return {-direction.y, direction.x}; }

// SDL's software renderer tests every pixel of a triangle's bounding box, and a long sloping
// strip triangle has a huge one: pieces this long on screen keep the boxes small.
constexpr float kPiecePixels = 48;

// The points with straight runs cut into pieces no longer than `maxLength`.
std::vector<Vector2> Subdivide(const std::vector<Vector2>& points, float maxLength) {
  std::vector<Vector2> out{points.front()};
  for (size_t i = 1; i < points.size(); ++i) {
    int pieces = std::max(1, static_cast<int>(std::ceil(Vector2::Distance(points[i - 1], points[i]) / maxLength)));
    for (int k = 1; k <= pieces; ++k)
      out.push_back(Vector2::Lerp(points[i - 1], points[i], static_cast<float>(k) / static_cast<float>(pieces)));
  }
  return out;
}

// The offset from a point to the strip's left edge: the mitre of the two segments' normals.
Vector2 JoinOffset(Vector2 before, Vector2 after, float halfWidth) {
  Vector2 n = Normal(after);
  Vector2 mitre = (Normal(before) + n).Normalized();
  if (mitre == Vector2{}) return n * halfWidth;  // the line doubles back
  float cosHalf = std::max(Vector2::Dot(mitre, n), 0.5f);  // at most twice the half-width
  return mitre * (halfWidth / cosHalf);
}

// `points` with a point added wherever a multiple of `step` along them falls inside a piece.
std::vector<Vector2> CutEvery(const std::vector<Vector2>& points, float step) {
  std::vector<Vector2> out{points.front()};
  float along = 0;
  for (size_t i = 1; i < points.size(); ++i) {
    const float length = Vector2::Distance(points[i - 1], points[i]);
    for (float next = (std::floor(along / step) + 1) * step; next < along + length; next += step)
      out.push_back(Vector2::Lerp(points[i - 1], points[i], (next - along) / length));
    out.push_back(points[i]);
    along += length;
  }
  return out;
}

}  // namespace

void LineRenderer::SetPosition(int index, Vector3 position) {
  if (index >= 0 && index < positionCount()) positions[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? positions[static_cast<size_t>(index)] : Vector3{};
}

void LineRenderer::AddCap(Vector2 centre, Vector2 normal, Vector2 outward, float halfWidth, Vertex base) {
  int first = static_cast<int>(m_vertices.size());
  base.position = centre;
  base.uv.y = 0.5f;
  m_vertices.push_back(base);
  int segments = numCapVertices + 1;
  for (int i = 0; i <= segments; ++i) {
    float a = math::kPi * static_cast<float>(i) / static_cast<float>(segments);
    base.position = centre + (normal * std::cos(a) + outward * std::sin(a)) * halfWidth;
    m_vertices.push_back(base);
    if (i > 0) m_indices.insert(m_indices.end(), {first, first + i, first + i + 1});
  }
}

void LineRenderer::Draw(DrawContext& ctx) {
  Affine2 toWorld = useWorldSpace ? Affine2{} : transform().LocalToWorld();
  std::vector<Vector2> points;
  points.reserve(positions.size());
  for (const Vector3& p : positions) {
    Vector2 w = toWorld.Apply(p);
    if (points.empty() || w != points.back()) points.push_back(w);  // a zero-length piece has no direction
  }
  if (points.size() < 2) return;
  points = Subdivide(points, kPiecePixels / ctx.pixelsPerUnit());
  const Material& m = drawMaterial();
  float tileLength = 0;
  if (textureMode == LineTextureMode::Tile && m.texture) {
    const Vector2 size = m.texture->size();
    tileLength = size.y > 0 ? (startWidth + endWidth) / 2 * size.x / size.y : 0;
    if (tileLength > 0) points = CutEvery(points, tileLength);
  }

  std::vector<float> along(points.size(), 0);
  for (size_t i = 1; i < points.size(); ++i) along[i] = along[i - 1] + Vector2::Distance(points[i - 1], points[i]);
  const float total = along.back();

  m_vertices.clear();
  m_indices.clear();
  const size_t last = points.size() - 1;
  for (size_t i = 0; i <= last; ++i) {
    float t = along[i] / total;
    float half = math::Lerp(startWidth, endWidth, t) / 2;
    Color color = Tinted(Color::Lerp(startColor, endColor, t), m.color);
    // The ends have one segment: it stands in for the missing one.
    Vector2 before = i == 0 ? points[1] - points[0] : points[i] - points[i - 1];
    Vector2 after = i == last ? points[last] - points[last - 1] : points[i + 1] - points[i];
    Vector2 offset = JoinOffset(before.Normalized(), after.Normalized(), half);
    m_vertices.push_back({points[i] + offset, {t, 0}, color});
    m_vertices.push_back({points[i] - offset, {t, 1}, color});
    if (i < last && tileLength <= 0) {
      int k = static_cast<int>(2 * i);
      m_indices.insert(m_indices.end(), {k, k + 1, k + 2, k + 1, k + 3, k + 2});
    }
  }
  if (tileLength > 0) AddTiles(along, tileLength, 0);
  if (numCapVertices > 0) {
    Vector2 d0 = (points[1] - points[0]).Normalized(), d1 = (points[last] - points[last - 1]).Normalized();
    AddCap(points[0], Normal(d0), -d0, startWidth / 2, m_vertices.front());
    AddCap(points[last], -Normal(d1), d1, endWidth / 2, m_vertices.back());
  }
  ctx.DrawGeometry(m.texture ? &m.texture->texture() : nullptr, m_vertices, m_indices);
}

void LineRenderer::AddTiles(const std::vector<float>& along, float tileLength, size_t firstVertex) {
  // The strip's own vertices stay for the caps; each piece gets four of its own, whose texture
  // coordinates count from the start of the tile the piece lies in.
  const size_t pairs = along.size();
  for (size_t i = 0; i + 1 < pairs; ++i) {
    const float tile = std::floor((along[i] + along[i + 1]) / 2 / tileLength);
    // SDL refuses a whole draw with a coordinate outside 0..1, which rounding would give.
    const float u0 = std::clamp(along[i] / tileLength - tile, 0.0f, 1.0f);
    const float u1 = std::clamp(along[i + 1] / tileLength - tile, 0.0f, 1.0f);
    int k = static_cast<int>(m_vertices.size());
    for (size_t j : {2 * i, 2 * i + 1, 2 * i + 2, 2 * i + 3}) {
      Vertex v = m_vertices[firstVertex + j];
      v.uv.x = j < 2 * i + 2 ? u0 : u1;
      m_vertices.push_back(v);
    }
    m_indices.insert(m_indices.end(), {k, k + 1, k + 2, k + 1, k + 3, k + 2});
  }
}

void LineRenderer::Describe(Fields<LineRenderer>& f) {
  f.Inherit<Renderer>()
      .Field("positions", &LineRenderer::positions)
      .Field("startWidth", &LineRenderer::startWidth)
      .Field("endWidth", &LineRenderer::endWidth)
      .Field("startColor", &LineRenderer::startColor)
      .Field("endColor", &LineRenderer::endColor)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace)
      .Field("numCapVertices", &LineRenderer::numCapVertices)
      .Field("textureMode", &LineRenderer::textureMode);
}

}  // namespace eng
