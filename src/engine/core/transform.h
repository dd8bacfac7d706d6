#pragma once
// Position, rotation (degrees about z) and scale of a scene object relative to its parent, and
// the hierarchy itself. World values are derived on demand: hierarchies are shallow.
#include <limits>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

// A 2D affine map plus depth: world = M * local + t (z adds up the parent chain).
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1;  // columns (a, b) and (c, d)
  float tx = 0, ty = 0, tz = 0;
  Vector3 Apply(Vector3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz}; }
  Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine2 operator*(const Affine2& o) const;
  Affine2 Inverse() const;
};

class Transform final : public Component {
 public:
  Vector3 localPosition() const { return m_localPosition; }
  void SetLocalPosition(Vector3 p) { m_localPosition = p; }
  float localRotation() const { return m_localRotation; }
  void SetLocalRotation(float degrees) { m_localRotation = degrees; }
  Vector3 localScale() const { return m_localScale; }
  void SetLocalScale(Vector3 s) { m_localScale = s; }

  Vector3 position() const;
  void SetPosition(Vector3 world);
  float rotation() const;
  void SetRotation(float worldDegrees);
  // Product of the scales up the chain (exact without rotated non-uniform parents).
  Vector3 lossyScale() const;

  Affine2 LocalToWorld() const;
  Vector3 TransformPoint(Vector3 local) const { return LocalToWorld().Apply(local); }
  Vector3 InverseTransformPoint(Vector3 world) const { return LocalToWorld().Inverse().Apply(world); }

  Transform* parent() const { return m_parent; }
  Transform& root();
  // Keeps the world position, rotation and scale when `worldPositionStays`.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(m_children.size()); }
  Transform* GetChild(int index) const { return m_children.at(index); }
  const std::vector<Transform*>& Children() const { return m_children; }
  int GetSiblingIndex() const;
  // Clamped to the siblings there are: an index past the end puts the object last.
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }
  // A child by name, or by a path of names separated by "/".
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;
  // "Root/Child/Grandchild".
  std::string Path() const;

  static void Describe(Fields<Transform>& f);

 private:
  friend class GameObject;
  friend class Scene;

  Vector3 m_localPosition;
  float m_localRotation = 0;
  Vector3 m_localScale = Vector3::One();
  Transform* m_parent = nullptr;
  std::vector<Transform*> m_children;  // owned by the scene; the order is the sibling order
};

}  // namespace eng
