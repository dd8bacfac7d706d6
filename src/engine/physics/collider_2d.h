#pragma once
// Colliders: shapes on scene objects that line casts, point queries and contacts see. Nothing
// moves by physics; a collider follows its object's world transform (position, rotation about z,
// scale x and y; depth is ignored). Authored values may change at any time: the next query or
// contact step picks them up.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"

namespace eng {

namespace detail {
struct LocalPart;
struct ColliderShape;
class ShapeKey;
}  // namespace detail

// An axis-aligned box in world units.
struct Bounds2D {
  Vector2 min;
  Vector2 max;
  Vector2 center() const { return (min + max) * 0.5f; }
  Vector2 size() const { return max - min; }
};

class Collider2D : public Component {
 public:
  // A trigger reports OnTriggerEnter2D/OnTriggerExit2D; two solid colliders report
  // OnCollisionEnter2D. Line casts and point queries see both kinds.
  bool isTrigger = false;
  // Shifts the shape in the object's local space (so it scales and turns with the object).
  Vector2 offset;

  Collider2D();
  ~Collider2D() override;

  // The object whose transform places this collider and whose components hear its contacts.
  GameObject& attachedObject() const { return gameObject(); }
  // The world box around the shape; an empty box at the object's position while the collider is
  // switched off, its object inactive, or its shape empty (zero scale, bad authored values).
  Bounds2D bounds() const;
  // Whether the world shape contains `point`, its outline included; always false while switched
  // off. An edge collider contains no point.
  bool OverlapPoint(Vector2 point) const;
  // The world shape for drawing it: one outline per convex part, closed for polygons and circles
  // (a circle as kCircleOutlinePoints points), open for an edge's segments. Empty while switched
  // off or shapeless.
  static constexpr int kCircleOutlinePoints = 24;
  struct Outline {
    std::vector<Vector2> points;
    bool closed = true;
  };
  std::vector<Outline> WorldOutlines() const;

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(Fields<Collider2D>& f);

 private:
  friend class PhysicsWorld;

  // Rebuilds the world shape when the transform chain or the authored values changed since the
  // last call. Cheap when nothing changed; logs bad authored values once per change.
  void Refresh() const;
  // The authored values the shape is made from, so Refresh can tell when they change.
  virtual void AppendShapeKey(detail::ShapeKey& key) const = 0;
  // The outline as convex parts in the object's local space, offset applied. False, with the
  // reason in `error`, when the authored values make no shape.
  virtual bool BuildLocalParts(std::vector<detail::LocalPart>& parts, std::string& error) const = 0;

  std::unique_ptr<detail::ColliderShape> m_shape;  // a cache: refreshed from const queries
  int32_t m_memberSlot = -1;                       // in the scene's PhysicsWorld while enabled
};

class BoxCollider2D final : public Collider2D {
 public:
  Vector2 size{1, 1};  // local units, centred on the offset

  static void Describe(Fields<BoxCollider2D>& f);

 private:
  void AppendShapeKey(detail::ShapeKey& key) const override;
  bool BuildLocalParts(std::vector<detail::LocalPart>& parts, std::string& error) const override;
};

class CircleCollider2D final : public Collider2D {
 public:
  // Local units; the world radius follows the larger of the object's x and y scales.
  float radius = 0.5f;

  static void Describe(Fields<CircleCollider2D>& f);

 private:
  void AppendShapeKey(detail::ShapeKey& key) const override;
  bool BuildLocalParts(std::vector<detail::LocalPart>& parts, std::string& error) const override;
};

// A closed outline, convex or not (a concave one is split into triangles); it must not cross
// itself.
class PolygonCollider2D final : public Collider2D {
 public:
  std::vector<Vector2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

  static void Describe(Fields<PolygonCollider2D>& f);

 private:
  void AppendShapeKey(detail::ShapeKey& key) const override;
  bool BuildLocalParts(std::vector<detail::LocalPart>& parts, std::string& error) const override;
};

// An open polyline with no inside: casts hit its segments, points never lie in it.
class EdgeCollider2D final : public Collider2D {
 public:
  std::vector<Vector2> points{{-0.5f, 0}, {0.5f, 0}};

  static void Describe(Fields<EdgeCollider2D>& f);

 private:
  void AppendShapeKey(detail::ShapeKey& key) const override;
  bool BuildLocalParts(std::vector<detail::LocalPart>& parts, std::string& error) const override;
};

// What OnCollisionEnter2D receives. The pointers are valid during the call only.
struct Collision2D {
  Collider2D* collider = nullptr;       // the other object's collider
  Collider2D* otherCollider = nullptr;  // this object's collider in the contact
  GameObject& gameObject() const { return collider->gameObject(); }  // the other object
};

}  // namespace eng
