/*
 * Keeps each 2D collider's shape ready for physics and answers questions about it. Refresh is the
 * centre: it compares the transform chain and the shape's own fields with what it saw last,
 * rebuilds the local parts through the subclass's BuildLocalParts if the fields changed, and then
 * places the parts in the world. The results are cached in m_shape, and bounds, WorldOutlines and
 * OverlapPoint call Refresh before they read it. OnEnable registers the collider with the scene's
 * PhysicsWorld and OnDisable takes it out.
 */
#include "engine/physics/collider_2d.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/shape_parts.h"

namespace eng {
namespace {

using detail::LocalPart;

// True when a transform of the chain differs from the cached one (or the chain itself does).
bool TrackChain(const Transform& leaf, detail::ColliderShape& shape) {
  bool changed = false;
  // Walks from the leaf to the root and does not stop at the first difference, so the whole cache
  // is up to date afterwards. The slot and generation are compared too, so a new parent with the
  // same numbers still counts as a change.
  size_t i = 0;
  for (const Transform* t = &leaf; t; t = t->parent(), ++i) {
    detail::ColliderShape::Link link{t->SlotIndex(), t->SlotGeneration(), t->localPosition(),
                                     t->localRotation(), t->localScale()};
    if (i == shape.chain.size()) {
      shape.chain.push_back(link);
      changed = true;
    } else if (!(shape.chain[i] == link)) {
      shape.chain[i] = link;
      changed = true;
    }
  }
  // The chain got shorter: when a leaf is moved from under a parent to the root, i ends at 1 and
  // the old second link is dropped.
  if (i < shape.chain.size()) {
    shape.chain.resize(i);
    changed = true;
  }
  return changed;
}

bool IsFinite(const Affine2& m) {
  for (float v : {m.a, m.b, m.c, m.d, m.tx, m.ty})
    if (!std::isfinite(v)) return false;
  return true;
}

void AppendPoints(const std::vector<Vector2>& points, detail::ShapeKey& key) {
  key.Add(static_cast<float>(points.size()));
  for (Vector2 p : points) key.Add(p);
}

LocalPart Corners(std::initializer_list<Vector2> corners) {
  LocalPart part;
  part.kind = LocalPart::Kind::Polygon;
  for (Vector2 c : corners) part.points[part.count++] = c;
  return part;
}

}  // namespace

Collider2D::Collider2D() : m_shape(std::make_unique<detail::ColliderShape>()) {}
Collider2D::~Collider2D() = default;

void Collider2D::Refresh() const {
  detail::ColliderShape& s = *m_shape;
  bool moved = TrackChain(transform(), s);
  detail::ShapeKey key(s.key);
  key.Add(offset);
  AppendShapeKey(key);
  // Finish has to stand first: after `||` it would be skipped on the first build, and the key
  // would be left unfinished.
  bool reshaped = key.Finish() || !s.built;
  if (!moved && !reshaped) return;

  if (reshaped) {
    s.localParts.clear();
    std::string error;
    bool ok = false;
    if (!detail::IsFinite(offset))
      error = "the offset is not a finite number";
    else
      ok = BuildLocalParts(s.localParts, error);
    // Half-built parts are dropped. `built` is still set below, so a bad shape whose key stays the
    // same is not built or reported again.
    if (!ok) {
      s.localParts.clear();
      Log::Error(fmt::format("physics: {} on \"{}\": {}; it is left out of physics", Type().name,
                             transform().Path(), error));
    }
  }
  if (moved) s.toWorld = transform().LocalToWorld();
  s.built = true;
  // Raised even when no part is left, so whoever kept the old number can see that the shape
  // changed.
  ++s.version;
  s.worldParts.clear();

  bool finite = IsFinite(s.toWorld);
  if (!finite && !s.reportedNotFinite)
    Log::Error(
        fmt::format("physics: {} on \"{}\": the world transform is not finite; it is left "
                    "out of physics until it is",
                    Type().name, transform().Path()));
  // One error per spell: the flag is cleared once the transform is finite, so the next bad spell
  // is reported again.
  s.reportedNotFinite = !finite;
  if (!finite) return;

  for (const LocalPart& part : s.localParts) {
    detail::WorldPart placed;
    if (!detail::PlacePart(part, s.toWorld, placed)) continue;
    b2AABB box = detail::PartBounds(placed);
    // The first part sets `bounds` and later ones widen it. With no part it keeps an old value, so
    // readers must check worldParts first.
    if (s.worldParts.empty())
      s.bounds = box;
    else
      s.bounds.Combine(box);
    s.worldParts.push_back(placed);
  }
}

Bounds2D Collider2D::bounds() const {
  if (isActiveAndEnabled()) {
    Refresh();
    if (!m_shape->worldParts.empty()) {
      const b2AABB& box = m_shape->bounds;
      return {{box.lowerBound.x, box.lowerBound.y}, {box.upperBound.x, box.upperBound.y}};
    }
  }
  // Disabled or empty, the box is a single point at the transform's position, without the offset.
  Vector2 at = transform().position();
  return {at, at};
}

std::vector<Collider2D::Outline> Collider2D::WorldOutlines() const {
  std::vector<Outline> outlines;
  if (!isActiveAndEnabled()) return outlines;
  Refresh();
  for (const detail::WorldPart& part : m_shape->worldParts) {
    Outline& o = outlines.emplace_back();
    if (const auto* polygon = std::get_if<b2PolygonShape>(&part)) {
      for (int i = 0; i < polygon->m_count; ++i) o.points.push_back({polygon->m_vertices[i].x, polygon->m_vertices[i].y});
    } else if (const auto* circle = std::get_if<b2CircleShape>(&part)) {
      // The first point is not repeated at the end. A quarter of the way round, at angle pi/2, the
      // point lies at (x, y + radius).
      for (int i = 0; i < kCircleOutlinePoints; ++i) {
        const float a = 2 * math::kPi * static_cast<float>(i) / kCircleOutlinePoints;
        o.points.push_back({circle->m_p.x + circle->m_radius * std::cos(a), circle->m_p.y + circle->m_radius * std::sin(a)});
      }
    } else if (const auto* edge = std::get_if<b2EdgeShape>(&part)) {
      o.points = {{edge->m_vertex1.x, edge->m_vertex1.y}, {edge->m_vertex2.x, edge->m_vertex2.y}};
      o.closed = false;
    }
  }
  return outlines;
}

bool Collider2D::OverlapPoint(Vector2 point) const {
  if (!isActiveAndEnabled() || !detail::IsFinite(point)) return false;
  Refresh();
  return detail::ShapeContains(*m_shape, b2Vec2(point.x, point.y));
}

void Collider2D::OnEnable() {
  gameObject().scene().Service<PhysicsWorld>().Register(*this);
}

// The scene calls OnDisable before OnDestroy whenever OnEnable ran, so this is the one exit.
void Collider2D::OnDisable() {
  // The world is only looked up here, and a null answer means there is nothing to leave.
  if (PhysicsWorld* world = gameObject().scene().FindService<PhysicsWorld>())
    world->Unregister(*this);
}

void Collider2D::Describe(Fields<Collider2D>& f) {
  f.Field("isTrigger", &Collider2D::isTrigger).Field("offset", &Collider2D::offset);
}

// ---- box ----

void BoxCollider2D::Describe(Fields<BoxCollider2D>& f) {
  f.Inherit<Collider2D>().Field("size", &BoxCollider2D::size);
}

void BoxCollider2D::AppendShapeKey(detail::ShapeKey& key) const {
  key.Add(size);
}

bool BoxCollider2D::BuildLocalParts(std::vector<LocalPart>& parts, std::string& error) const {
  if (!detail::IsFinite(size) || size.x < 0 || size.y < 0) {
    error = fmt::format("size ({}, {}) must be finite and not negative", size.x, size.y);
    return false;
  }
  // A zero size is allowed and simply empty, like a zero scale.
  Vector2 h = size * 0.5f;
  // Counter-clockwise from the lower left: size (2, 4) and offset (1, 0) give h = (1, 2) and the
  // corners (0, -2), (2, -2), (2, 2), (0, 2).
  parts.push_back(Corners({offset + Vector2{-h.x, -h.y}, offset + Vector2{h.x, -h.y},
                           offset + Vector2{h.x, h.y}, offset + Vector2{-h.x, h.y}}));
  return true;
}

// ---- circle ----

void CircleCollider2D::Describe(Fields<CircleCollider2D>& f) {
  f.Inherit<Collider2D>().Field("radius", &CircleCollider2D::radius);
}

void CircleCollider2D::AppendShapeKey(detail::ShapeKey& key) const {
  key.Add(radius);
}

bool CircleCollider2D::BuildLocalParts(std::vector<LocalPart>& parts, std::string& error) const {
  if (!std::isfinite(radius) || radius < 0) {
    error = fmt::format("radius {} must be finite and not negative", radius);
    return false;
  }
  LocalPart part;
  part.kind = LocalPart::Kind::Circle;
  part.count = 1;
  part.points[0] = offset;
  part.radius = radius;
  parts.push_back(part);
  return true;
}

// ---- polygon ----

void PolygonCollider2D::Describe(Fields<PolygonCollider2D>& f) {
  f.Inherit<Collider2D>().Field("points", &PolygonCollider2D::points);
}

void PolygonCollider2D::AppendShapeKey(detail::ShapeKey& key) const {
  AppendPoints(points, key);
}

bool PolygonCollider2D::BuildLocalParts(std::vector<LocalPart>& parts, std::string& error) const {
  // The offset goes into a copy, so `points` stays as it was set.
  std::vector<Vector2> shifted(points);
  for (Vector2& p : shifted) p += offset;
  return detail::SplitPolygon(shifted, parts, error);
}

// ---- edge ----

void EdgeCollider2D::Describe(Fields<EdgeCollider2D>& f) {
  f.Inherit<Collider2D>().Field("points", &EdgeCollider2D::points);
}

void EdgeCollider2D::AppendShapeKey(detail::ShapeKey& key) const {
  AppendPoints(points, key);
}

bool EdgeCollider2D::BuildLocalParts(std::vector<LocalPart>& parts, std::string& error) const {
  if (points.size() < 2) {
    error = fmt::format("an edge needs at least 2 points, it has {}", points.size());
    return false;
  }
  for (size_t i = 0; i < points.size(); ++i) {
    if (!detail::IsFinite(points[i])) {
      error = "a point is not a finite number";
      return false;
    }
    // Neighbours too close together make no segment: (0, 0), (0, 0), (3, 0) yield one, from the
    // second point to the third.
    if (i == 0 || (points[i] - points[i - 1]).Magnitude() <= detail::kMinLength) continue;
    LocalPart part;
    part.kind = LocalPart::Kind::Segment;
    part.count = 2;
    part.points[0] = points[i - 1] + offset;
    part.points[1] = points[i] + offset;
    parts.push_back(part);
  }
  // Refresh passes an empty list, so an empty one here means no segment was made.
  if (parts.empty()) {
    error = "every point is in the same place";
    return false;
  }
  return true;
}

}  // namespace eng
