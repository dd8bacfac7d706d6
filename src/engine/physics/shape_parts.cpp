/*
 * Turns outlines into convex parts and places those parts in the world as Box2D shapes.
 * SplitPolygon cleans an outline, makes it counter-clockwise and yields either one convex part or
 * triangles; the convexity and ear tests rely on that winding. PlacePart then applies the
 * transform and rebuilds polygons with MakeConvexPolygon. The results hold world coordinates, so
 * bounds and point tests use an identity transform. kMinLength is the common tolerance: lengths
 * are compared with it, areas and squared distances with its square.
 */
#include "engine/physics/shape_parts.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace eng::detail {
namespace {

// Positive when b turns left of a: (1, 0) and (0, 1) give 1. The tests below rely on that sign.
float Cross(Vector2 a, Vector2 b) {
  return a.x * b.y - a.y * b.x;
}
float Cross(b2Vec2 a, b2Vec2 b) {
  return a.x * b.y - a.y * b.x;
}

bool Near(Vector2 a, Vector2 b) {
  return (a - b).SqrMagnitude() <= kMinLength * kMinLength;
}

// Positive for a counter-clockwise outline. The unit square's cross products sum to 2 and give 1;
// listed in reverse it gives -1.
float SignedArea(const std::vector<Vector2>& pts) {
  float twice = 0;
  for (size_t i = 0, n = pts.size(); i < n; ++i) twice += Cross(pts[i], pts[(i + 1) % n]);
  return twice * 0.5f;
}

LocalPart PolygonPart(std::span<const Vector2> pts) {
  LocalPart part;
  part.kind = LocalPart::Kind::Polygon;
  part.count = static_cast<uint8_t>(pts.size());
  std::copy(pts.begin(), pts.end(), part.points.begin());
  return part;
}

// Counter-clockwise, every corner turning left, and going round exactly once (a star turns left
// at every corner too, but goes round twice).
bool IsConvex(const std::vector<Vector2>& ccw) {
  float turning = 0;
  for (size_t i = 0, n = ccw.size(); i < n; ++i) {
    Vector2 in = ccw[i] - ccw[(i + n - 1) % n], out = ccw[(i + 1) % n] - ccw[i];
    float cross = Cross(in, out);
    // A zero cross product passes, so a corner on a straight run adds no turn. A square's four
    // quarter turns sum to 2 pi.
    if (cross < 0) return false;
    turning += std::atan2(cross, Vector2::Dot(in, out));
  }
  return std::fabs(turning - 2 * math::kPi) < 1e-3f;
}

// The signs are strict, so segments that only touch or lie on one line do not count. (0, 0)-(2, 2)
// against (0, 2)-(2, 0) gives 4, -4, -4, 4 and crosses.
bool SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
  float d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a);
  float d3 = Cross(d - c, a - c), d4 = Cross(d - c, b - c);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool CrossesItself(const std::vector<Vector2>& pts) {
  size_t n = pts.size();
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
      if (SegmentsCross(pts[i], pts[i + 1], pts[j], pts[(j + 1) % n])) return true;
    }
  return false;
}

// On the boundary counts as inside: an ear with another corner on its edge is not an ear.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

bool IsEar(const std::vector<Vector2>& poly, size_t i) {
  size_t n = poly.size();
  Vector2 a = poly[(i + n - 1) % n], b = poly[i], c = poly[(i + 1) % n];
  if (Cross(b - a, c - b) <= 0) return false;  // a reflex corner
  for (const Vector2& p : poly) {
    // Points at the triangle's own corners, repeats elsewhere in the outline included, would count
    // as inside and block every ear.
    if (Near(p, a) || Near(p, b) || Near(p, c)) continue;
    if (InTriangle(p, a, b, c)) return false;
  }
  return true;
}

// Ear clipping of a simple counter-clockwise outline.
bool Triangulate(std::vector<Vector2> poly, std::vector<LocalPart>& out, std::string& error) {
  // Each turn removes one corner, so the loop ends and n corners give at most n - 2 triangles. On
  // failure `out` keeps the triangles already cut, so the caller must not use it.
  while (poly.size() > 3) {
    size_t n = poly.size(), ear = n;
    for (size_t i = 0; i < n && ear == n; ++i) {
      Vector2 a = poly[(i + n - 1) % n], b = poly[i], c = poly[(i + 1) % n];
      bool flat = std::fabs(Cross(b - a, c - b)) <= kMinLength * kMinLength;  // adds no area
      if (flat || IsEar(poly, i)) ear = i;
    }
    if (ear == n) {
      error = "the outline cannot be split into triangles";
      return false;
    }
    Vector2 a = poly[(ear + n - 1) % n], b = poly[ear], c = poly[(ear + 1) % n];
    if (std::fabs(Cross(b - a, c - b)) > kMinLength * kMinLength) {
      const Vector2 tri[] = {a, b, c};
      out.push_back(PolygonPart(tri));
    }
    poly.erase(poly.begin() + static_cast<std::ptrdiff_t>(ear));
  }
  if (std::fabs(SignedArea(poly)) > kMinLength * kMinLength) out.push_back(PolygonPart(poly));
  return true;
}

}  // namespace

bool IsFinite(Vector2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

const b2Shape& AsShape(const WorldPart& part) {
  // The spelled-out return type lets all alternatives share one base reference, which is valid
  // only while `part` keeps its shape.
  return std::visit([](const auto& shape) -> const b2Shape& { return shape; }, part);
}

b2AABB PartBounds(const WorldPart& part) {
  b2Transform identity;
  identity.SetIdentity();
  b2AABB box;
  AsShape(part).ComputeAABB(&box, identity, 0);
  return box;
}

bool SplitPolygon(std::span<const Vector2> outline, std::vector<LocalPart>& out,
                  std::string& error) {
  std::vector<Vector2> pts;
  for (Vector2 p : outline) {
    if (!IsFinite(p)) {
      error = "a point is not a finite number";
      return false;
    }
    if (pts.empty() || !Near(p, pts.back())) pts.push_back(p);
  }
  while (pts.size() > 1 && Near(pts.front(), pts.back())) pts.pop_back();
  // Repeated neighbours are gone by now, the closing one included: a square written as five
  // points, the last equal to the first, counts as four.
  if (pts.size() < 3) {
    error = fmt::format("a polygon needs at least 3 distinct points, it has {}", pts.size());
    return false;
  }
  // A figure of eight with equal lobes sums to zero, so it is reported as having no area, not as
  // crossing itself.
  float area = SignedArea(pts);
  if (std::fabs(area) <= kMinLength * kMinLength) {
    error = "the outline has no area";
    return false;
  }
  if (area < 0) std::reverse(pts.begin(), pts.end());
  // A convex outline with too many corners for one Box2D polygon goes on to be split into
  // triangles.
  if (pts.size() <= b2_maxPolygonVertices && IsConvex(pts)) {
    out.push_back(PolygonPart(pts));
    return true;
  }
  if (CrossesItself(pts)) {
    error = "the outline crosses itself";
    return false;
  }
  return Triangulate(std::move(pts), out, error);
}

// Takes corners in either winding, since the hull is rebuilt from the bare points; a negative
// scale on one axis reverses their order. When it returns false, `out` may be partly filled.
bool MakeConvexPolygon(std::span<const b2Vec2> points, b2PolygonShape& out) {
  // Weld near-duplicates, then Andrew's monotone chain; collinear points are dropped.
  std::array<b2Vec2, b2_maxPolygonVertices> p;
  size_t n = 0;
  if (points.size() > p.size()) return false;
  for (const b2Vec2& v : points) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return false;
    bool duplicate = std::any_of(
        p.begin(), p.begin() + static_cast<std::ptrdiff_t>(n),
        [&](const b2Vec2& q) { return b2DistanceSquared(q, v) <= kMinLength * kMinLength; });
    if (!duplicate) p[n++] = v;
  }
  if (n < 3) return false;
  // By x, then y. Insertion sort for so few points (std::sort on this array trips a false
  // -Warray-bounds in g++ 12 at -O2).
  for (size_t i = 1; i < n; ++i)
    for (size_t j = i;
         j > 0 && (p[j].x < p[j - 1].x || (p[j].x == p[j - 1].x && p[j].y < p[j - 1].y)); --j)
      std::swap(p[j], p[j - 1]);
  std::array<b2Vec2, 2 * b2_maxPolygonVertices> hull;
  size_t k = 0;
  auto push = [&](const b2Vec2& v, size_t floor) {
    while (k >= floor && Cross(hull[k - 1] - hull[k - 2], v - hull[k - 2]) <= 0) --k;
    hull[k++] = v;
  };
  // The lower side runs left to right, the upper side back from right to left, and `lower` keeps
  // the finished lower side from being popped. A unit square leaves five entries, the first one
  // repeated.
  for (size_t i = 0; i < n; ++i) push(p[i], 2);
  for (size_t i = n - 1, lower = k + 1; i-- > 0;) push(p[i], lower);
  --k;  // the last point closes the loop
  if (k < 3) return false;

  float twiceArea = 0;
  for (size_t i = 0; i < k; ++i) twiceArea += Cross(hull[i], hull[(i + 1) % k]);
  if (twiceArea <= 2 * kMinLength * kMinLength) return false;

  b2Vec2 centroid(0, 0);
  for (size_t i = 0; i < k; ++i) {
    b2Vec2 edge = hull[(i + 1) % k] - hull[i];
    float length = edge.Length();
    // Keeps the division below away from zero. On the counter-clockwise hull the normal points
    // outward: a bottom edge (1, 0) gives (0, -1).
    if (length <= kMinLength) return false;
    out.m_vertices[i] = hull[i];
    out.m_normals[i].Set(edge.y / length, -edge.x / length);
    centroid += hull[i];
  }
  out.m_count = static_cast<int32>(k);
  out.m_centroid = (1.0f / static_cast<float>(k)) * centroid;
  // Without Box2D's default polygon skin, bounds and overlaps follow the corners themselves.
  out.m_radius = 0;
  return true;
}

bool ShapeContains(const ColliderShape& shape, b2Vec2 point) {
  if (shape.worldParts.empty()) return false;
  const b2AABB& box = shape.bounds;
  if (point.x < box.lowerBound.x || point.y < box.lowerBound.y || point.x > box.upperBound.x ||
      point.y > box.upperBound.y)
    return false;
  b2Transform identity;
  identity.SetIdentity();
  return std::any_of(shape.worldParts.begin(), shape.worldParts.end(), [&](const WorldPart& part) {
    return AsShape(part).TestPoint(identity, point);
  });
}

// `out` is written only on success, so a part that degenerates under the transform leaves it as it
// was.
bool PlacePart(const LocalPart& part, const Affine2& toWorld, WorldPart& out) {
  auto place = [&](Vector2 p) {
    Vector2 w = toWorld.Apply(Vector3(p)).xy();
    return b2Vec2(w.x, w.y);
  };
  switch (part.kind) {
    case LocalPart::Kind::Polygon: {
      std::array<b2Vec2, b2_maxPolygonVertices> corners;
      for (size_t i = 0; i < part.count; ++i) corners[i] = place(part.points[i]);
      b2PolygonShape polygon;
      if (!MakeConvexPolygon(std::span(corners.data(), part.count), polygon)) return false;
      out = polygon;
      return true;
    }
    case LocalPart::Kind::Circle: {
      // A circle stays round: it grows with the larger axis of the scale.
      float scale = std::max(std::hypot(toWorld.a, toWorld.b), std::hypot(toWorld.c, toWorld.d));
      b2CircleShape circle;
      circle.m_p = place(part.points[0]);
      circle.m_radius = part.radius * scale;
      // Written as !(radius > kMinLength) so that a NaN radius fails as well as a tiny, zero or
      // negative one.
      if (!std::isfinite(circle.m_p.x) || !std::isfinite(circle.m_p.y) ||
          !(circle.m_radius > kMinLength) || !std::isfinite(circle.m_radius))
        return false;
      out = circle;
      return true;
    }
    case LocalPart::Kind::Segment: {
      b2Vec2 v1 = place(part.points[0]), v2 = place(part.points[1]);
      if (!std::isfinite(v1.x) || !std::isfinite(v1.y) || !std::isfinite(v2.x) ||
          !std::isfinite(v2.y) || !(b2Distance(v1, v2) > kMinLength))
        return false;
      b2EdgeShape edge;
      edge.SetTwoSided(v1, v2);
      edge.m_radius = 0;
      out = edge;
      return true;
    }
  }
  return false;
}

}  // namespace eng::detail
