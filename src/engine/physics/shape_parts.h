#pragma once
// Collider geometry inside the physics module: outlines split into convex parts in local space,
// and those parts placed in the world as Box2D shapes. Every shape handed to Box2D is built
// here and checked first, because Debian's Box2D aborts the process on a degenerate one.
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace eng::detail {

// Below this, lengths are treated as zero: a shape that thin has no place in the world.
inline constexpr float kMinLength = 1e-6f;

// One convex piece of a collider's outline in its object's local space (offset applied).
struct LocalPart {
  enum class Kind : uint8_t { Polygon, Circle, Segment };
  Kind kind = Kind::Polygon;
  uint8_t count = 0;  // corners of a polygon (3..8), 1 for a circle (its centre), 2 for a segment
  std::array<Vector2, b2_maxPolygonVertices> points{};
  float radius = 0;  // circles only
};

using WorldPart = std::variant<b2PolygonShape, b2CircleShape, b2EdgeShape>;

const b2Shape& AsShape(const WorldPart& part);
b2AABB PartBounds(const WorldPart& part);

// Splits a closed outline into convex parts: one part when it is convex and small enough for
// Box2D, triangles otherwise. False, with the reason in `error`, for an outline that has fewer
// than 3 distinct points, no area, or crosses itself.
bool SplitPolygon(std::span<const Vector2> outline, std::vector<LocalPart>& out,
                  std::string& error);

// The part through `toWorld`; false when it collapses there (a zero scale), which is no error.
bool PlacePart(const LocalPart& part, const Affine2& toWorld, WorldPart& out);

// The convex hull of up to 8 points as a Box2D polygon with no skin radius, so overlaps are
// exact; false when the hull is degenerate or a point is not finite.
bool MakeConvexPolygon(std::span<const b2Vec2> points, b2PolygonShape& out);

bool IsFinite(Vector2 v);

// Compares the authored values a shape is made from with those of the last build, in place,
// storing the new ones as it goes. Bitwise, so that a NaN equals itself and the error it causes
// is logged once, not on every refresh.
class ShapeKey {
 public:
  explicit ShapeKey(std::vector<uint32_t>& stored) : m_stored(stored) {}
  ShapeKey& Add(float v) {
    uint32_t bits = std::bit_cast<uint32_t>(v);
    if (m_at == m_stored.size()) {
      m_stored.push_back(bits);
      m_changed = true;
    } else if (m_stored[m_at] != bits) {
      m_stored[m_at] = bits;
      m_changed = true;
    }
    ++m_at;
    return *this;
  }
  ShapeKey& Add(Vector2 v) { return Add(v.x).Add(v.y); }
  // True when a value differed from the last build's.
  bool Finish() {
    if (m_at != m_stored.size()) {
      m_stored.resize(m_at);
      m_changed = true;
    }
    return m_changed;
  }

 private:
  std::vector<uint32_t>& m_stored;
  size_t m_at = 0;
  bool m_changed = false;
};

// A collider's cached world shape and what it was made from.
struct ColliderShape {
  // One transform of the chain from the collider's object up to its root, by object identity
  // (never dereferenced) and local values: if none differs, the world transform is the same.
  struct Link {
    uint32_t slot = 0, generation = 0;
    Vector3 position;
    float rotation = 0;
    Vector3 scale;
    bool operator==(const Link&) const = default;
  };
  std::vector<Link> chain;
  Affine2 toWorld;
  std::vector<uint32_t> key;  // the authored values at the last build, as bits (see ShapeKey)
  std::vector<LocalPart> localParts;
  std::vector<WorldPart> worldParts;
  b2AABB bounds{};       // around worldParts, when there are any
  uint32_t version = 0;  // bumped by every rebuild, so the world knows to move the proxy
  bool built = false;
  bool reportedNotFinite = false;  // the error line is written once, not every frame
};

// Whether a built shape contains the world point (outline included).
bool ShapeContains(const ColliderShape& shape, b2Vec2 point);

}  // namespace eng::detail
