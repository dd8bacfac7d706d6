/*
 * Converts between local and world space and edits the hierarchy. Only local values are stored, so
 * world getters walk the parent chain on each call and world setters convert back through the
 * parent. A transform's place is held both in its parent pointer and in one ordered list, the
 * parent's children or the scene's roots, and the two must change together. Reparenting and
 * reordering do this, and their list order is the sibling order.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace eng {

// The result applies o first, then this map, so the parent's matrix belongs on the left.
Affine2 Affine2::operator*(const Affine2& o) const {
  Affine2 r;
  r.a = a * o.a + c * o.b;
  r.b = b * o.a + d * o.b;
  r.c = a * o.c + c * o.d;
  r.d = b * o.c + d * o.d;
  r.tx = a * o.tx + c * o.ty + tx;
  r.ty = b * o.tx + d * o.ty + ty;
  r.tz = tz + o.tz;
  return r;
}

Affine2 Affine2::Inverse() const {
  float det = a * d - b * c;
  // A zero scale on either axis makes the determinant 0, so only the translation is undone instead
  // of dividing by it.
  if (std::fabs(det) < 1e-12f) return Affine2{1, 0, 0, 1, -tx, -ty, -tz};  // degenerate scale
  Affine2 r;
  r.a = d / det;
  r.b = -b / det;
  r.c = -c / det;
  r.d = a / det;
  // The translation is undone in the inverted axes: for scale 2 and tx 10, r.a is 0.5 and r.tx is
  // -5, so world 14 maps back to 2.
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  r.tz = -tz;
  return r;
}

namespace {
// Scales, then rotates, then translates. The z scale has no part in it: depth is only offset.
Affine2 LocalMatrix(Vector3 p, float degrees, Vector3 s) {
  float rad = degrees * math::kDeg2Rad, cs = std::cos(rad), sn = std::sin(rad);
  return Affine2{cs * s.x, sn * s.x, -sn * s.y, cs * s.y, p.x, p.y, p.z};
}
}  // namespace

Affine2 Transform::LocalToWorld() const {
  Affine2 m = LocalMatrix(m_localPosition, m_localRotation, m_localScale);
  for (const Transform* t = m_parent; t; t = t->m_parent)
    m = LocalMatrix(t->m_localPosition, t->m_localRotation, t->m_localScale) * m;
  return m;
}

Vector3 Transform::position() const {
  if (!m_parent) return m_localPosition;
  return m_parent->LocalToWorld().Apply(m_localPosition);
}

void Transform::SetPosition(Vector3 world) {
  m_localPosition = m_parent ? m_parent->LocalToWorld().Inverse().Apply(world) : world;
}

// The sum is not wrapped: 350 under a parent at 20 gives 370.
float Transform::rotation() const {
  float r = m_localRotation;
  for (const Transform* t = m_parent; t; t = t->m_parent) r += t->m_localRotation;
  return r;
}

void Transform::SetRotation(float worldDegrees) {
  m_localRotation = worldDegrees - (m_parent ? m_parent->rotation() : 0.0f);
}

Vector3 Transform::lossyScale() const {
  Vector3 s = m_localScale;
  for (const Transform* t = m_parent; t; t = t->m_parent)
    s = {s.x * t->m_localScale.x, s.y * t->m_localScale.y, s.z * t->m_localScale.z};
  return s;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->m_parent) t = t->m_parent;
  return *t;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == m_parent) return;
  // Walks up the chain stop only at a null parent, so a cycle would make them loop forever.
  assert((!parent || !parent->IsChildOf(*this)) && "a transform cannot become its own descendant");
  // World values have to be read before the parent changes, since they are derived from the old
  // chain.
  Vector3 worldPos = position();
  float worldRot = rotation();
  Vector3 worldScale = lossyScale();

  Scene& scene = gameObject().scene();
  if (m_parent) std::erase(m_parent->m_children, this);
  else std::erase(scene.m_roots, &gameObject());
  m_parent = parent;
  if (m_parent) m_parent->m_children.push_back(this);
  else scene.m_roots.push_back(&gameObject());

  // Runs after m_parent is set because the setters convert through the new parent. Without it the
  // local values stay as they were and the object moves with its new parent.
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vector3 ps = m_parent ? m_parent->lossyScale() : Vector3::One();
    // An axis where the parent's scale is 0 keeps the world value; otherwise world scale 2 under a
    // parent of scale 4 becomes local 0.5.
    auto div = [](float v, float by) { return by == 0 ? v : v / by; };
    m_localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
  }
  scene.ActivationChanged(gameObject());
}

int Transform::GetSiblingIndex() const {
  if (!m_parent) {
    const auto& roots = gameObject().scene().Roots();
    return static_cast<int>(std::find(roots.begin(), roots.end(), &gameObject()) - roots.begin());
  }
  const auto& list = m_parent->m_children;
  return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void Transform::SetSiblingIndex(int index) {
  // The index counts positions after the item is taken out: moving A to 1 in A, B, C leaves B, C
  // and gives B, A, C.
  auto move = [index](auto& list, auto* item) {
    std::erase(list, item);
    size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), item);
  };
  if (m_parent) move(m_parent->m_children, this);
  else move(gameObject().scene().m_roots, &gameObject());
}

// An empty path returns this transform. Each step takes the first live child with the name and
// never goes back to try a later namesake.
Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty() && t) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : t->m_children)
      if (!child->gameObject().IsDestroyed() && child->gameObject().name() == part) {
        next = child;
        break;
      }
    t = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(t);
}

// A transform counts as a child of itself, which also lets SetParent's assert catch parenting to
// itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->m_parent)
    if (t == &ancestor) return true;
  return false;
}

std::string Transform::Path() const {
  std::string path = gameObject().name();
  for (const Transform* t = m_parent; t; t = t->m_parent) path = t->gameObject().name() + "/" + path;
  return path;
}

void Transform::Describe(Fields<Transform>& f) {
  f.Field("localPosition", &Transform::m_localPosition)
      .Field("localRotation", &Transform::m_localRotation)
      .Field("localScale", &Transform::m_localScale);
}

}  // namespace eng
