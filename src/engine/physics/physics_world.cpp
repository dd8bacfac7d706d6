/*
 * Answers line casts and point queries and reports contacts from one Box2D tree, which holds a box
 * for each registered collider that has a shape. Queries and the contact step share an order: Sync
 * updates the tree, a walk collects candidate slots in m_candidates, then exact shape tests drop
 * the near misses. That list is shared scratch space, overwritten by the next walk. The step
 * compares the touching pairs with the previous ones, both sorted by key, and calls game code only
 * after the new list is stored.
 */
#include "engine/physics/physics_world.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/shape_parts.h"

namespace eng {
namespace {

// Shorter casts are point queries: Box2D's tree aborts on a ray of zero length.
constexpr float kMinCastLength = 1e-6f;

b2Vec2 ToB2(Vector2 v) {
  return {v.x, v.y};
}

// World parts already hold world coordinates, so Box2D calls get this transform. It must be set
// explicitly, because a default b2Transform is uninitialised.
b2Transform Identity() {
  b2Transform xf;
  xf.SetIdentity();
  return xf;
}

// The range test comes first because shifting by a negative count, or by 32 and more, is
// undefined. Layer 3 passes mask 0b1000 and fails mask 0b0100.
bool InLayerMask(int layer, uint32_t mask) {
  return layer >= 0 && layer < 32 && ((mask >> layer) & 1u) != 0;
}

// Gathers the member slots of the proxies a tree walk touches. It only records: nothing may
// change the tree while it walks.
struct Collector {
  const b2DynamicTree& tree;
  std::vector<int32_t>& slots;
  void Add(int32_t proxy) {
    // The pointer is the slot number itself, as Sync stored it, so slot 0 comes back as a null
    // pointer and is still valid.
    slots.push_back(static_cast<int32_t>(reinterpret_cast<intptr_t>(tree.GetUserData(proxy))));
  }
  bool QueryCallback(int32 proxy) {
    Add(proxy);
    return true;
  }
  float RayCastCallback(const b2RayCastInput& input, int32 proxy) {
    Add(proxy);
    return input.maxFraction;  // keep going, unclipped: every hit is wanted
  }
};

bool Overlaps(const detail::ColliderShape& a, const detail::ColliderShape& b) {
  if (!b2TestOverlap(a.bounds, b.bounds)) return false;
  const b2Transform identity = Identity();
  for (const detail::WorldPart& pa : a.worldParts) {
    b2AABB boxA = detail::PartBounds(pa);
    if (!b2TestOverlap(boxA, b.bounds)) continue;
    for (const detail::WorldPart& pb : b.worldParts)
      if (b2TestOverlap(boxA, detail::PartBounds(pb)) &&
          b2TestOverlap(&detail::AsShape(pa), 0, &detail::AsShape(pb), 0, identity, identity))
        return true;
  }
  return false;
}

// Calls `hook` on every enabled component of self's object. Walk rule: stop at the component
// that was last when the walk began (a hook may add components; they hear of the next contact).
// Both sides are checked before every call, because a hook may destroy either of them.
template <class Hook>
void Deliver(Collider2D& self, Collider2D& other, Hook&& hook) {
  GameObject& go = self.gameObject();
  // Components are fetched by index on each turn, since a hook that adds one may move the list's
  // storage.
  for (size_t i = 0, n = go.Components().size(); i < n; ++i) {
    if (self.IsDestroyed() || other.IsDestroyed()) return;
    Component& c = *go.Components()[i];
    if (c.isActiveAndEnabled()) hook(c);
  }
}

PhysicsWorld* CurrentWorld() {
  Scene* scene = Scene::Current();
  if (!scene) {
    Log::Error("physics: no scene is loaded; the query finds nothing");
    return nullptr;
  }
  return &scene->Service<PhysicsWorld>();
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene&) {}
PhysicsWorld::~PhysicsWorld() = default;

// ---- membership ----

void PhysicsWorld::Register(Collider2D& collider) {
  if (collider.m_memberSlot >= 0) return;
  int32_t slot;
  if (m_freeSlots.empty()) {
    slot = static_cast<int32_t>(m_members.size());
    m_members.emplace_back();
  } else {
    // The slot freed last is reused first: with 0, 1 and 2 taken and 1 released, the next collider
    // gets 1 and sorts before 2.
    slot = m_freeSlots.back();
    m_freeSlots.pop_back();
  }
  // Version ~0u stands for a shape not placed yet, so the next Sync creates the proxy. Until then
  // InPlay treats the collider as absent.
  m_members[static_cast<size_t>(slot)] =
      Member{Handle<Collider2D>(&collider), b2_nullNode, ~0u, true};
  collider.m_memberSlot = slot;
}

void PhysicsWorld::Unregister(Collider2D& collider) {
  if (collider.m_memberSlot < 0) return;
  Release(collider.m_memberSlot);
  collider.m_memberSlot = -1;
}

// The cleared member is marked changed, so FindContacts does not carry its pairs over. Step still
// has them in m_contacts and can report their end.
void PhysicsWorld::Release(int32_t slot) {
  Member& m = m_members[static_cast<size_t>(slot)];
  if (m.proxy != b2_nullNode) m_tree.DestroyProxy(m.proxy);
  m = Member{};
  m_freeSlots.push_back(slot);
}

Collider2D* PhysicsWorld::InPlay(int32_t slot) const {
  const Member& m = m_members[static_cast<size_t>(slot)];
  // A collider whose shape is empty keeps its slot but has no proxy, so it is out of play too.
  if (!m.used || m.proxy == b2_nullNode) return nullptr;
  Collider2D* c = m.collider.Get();
  return c && c->isActiveAndEnabled() ? c : nullptr;
}

void PhysicsWorld::Sync() {
  for (size_t i = 0; i < m_members.size(); ++i) {
    Member& m = m_members[i];
    if (!m.used) continue;
    Collider2D* c = m.collider.Get();
    if (!c) {  // deleted without OnDisable; the scene's lifecycle never does this
      Release(static_cast<int32_t>(i));
      continue;
    }
    c->Refresh();
    const detail::ColliderShape& shape = *c->m_shape;
    if (m.version == shape.version) continue;
    m.version = shape.version;
    // Stays set until FindContacts clears it. Queries between two steps sync as well, and a move
    // they pick up must still reach the next step.
    m.changed = true;
    if (shape.worldParts.empty()) {
      if (m.proxy != b2_nullNode) m_tree.DestroyProxy(m.proxy);
      m.proxy = b2_nullNode;
    } else if (m.proxy == b2_nullNode) {
      m.proxy = m_tree.CreateProxy(shape.bounds, reinterpret_cast<void*>(static_cast<intptr_t>(i)));
    } else {
      m_tree.MoveProxy(m.proxy, shape.bounds, b2Vec2_zero);
    }
  }
}

// ---- queries ----

void PhysicsWorld::CastCandidates(Vector2 from, Vector2 to) {
  m_candidates.clear();
  Collector collector{m_tree, m_candidates};
  b2RayCastInput input{ToB2(from), ToB2(to), 1.0f};
  m_tree.RayCast(&collector, input);
}

void PhysicsWorld::PointCandidates(Vector2 point) {
  m_candidates.clear();
  Collector collector{m_tree, m_candidates};
  // A box of zero size still finds its neighbours, as the tree counts boxes that only share an
  // edge as overlapping.
  b2AABB box{ToB2(point), ToB2(point)};
  m_tree.Query(&collector, box);
}

std::vector<Collider2D*> PhysicsWorld::CollidersAt(Vector2 point, uint32_t layerMask) {
  Sync();
  PointCandidates(point);
  std::vector<Collider2D*> found;
  for (int32_t slot : m_candidates) {
    Collider2D* c = InPlay(slot);
    if (c && InLayerMask(c->gameObject().layer(), layerMask) &&
        detail::ShapeContains(*c->m_shape, ToB2(point)))
      found.push_back(c);
  }
  // The walk's order depends on how the tree is built up, so the slots give the stable order.
  std::sort(found.begin(), found.end(), [](const Collider2D* a, const Collider2D* b) {
    return a->m_memberSlot < b->m_memberSlot;
  });
  return found;
}

std::vector<RaycastHit2D> PhysicsWorld::LinecastAll(Vector2 from, Vector2 to, uint32_t layerMask) {
  std::vector<RaycastHit2D> hits;
  Vector2 d = to - from;
  float length = d.Magnitude();
  // The length is tested on its own because finite ends can overflow: from x = -3e38 to 3e38 the
  // difference is infinite.
  if (!detail::IsFinite(from) || !detail::IsFinite(to) || !std::isfinite(length)) {
    Log::Error(
        fmt::format("physics: the line cast from ({}, {}) to ({}, {}) is not finite; it hits "
                    "nothing",
                    from.x, from.y, to.x, to.y));
    return hits;
  }
  if (length <= kMinCastLength) {
    for (Collider2D* c : CollidersAt(from, layerMask)) hits.push_back({c, from, {}, 0, 0});
    return hits;
  }

  Sync();
  CastCandidates(from, to);
  const b2RayCastInput input{ToB2(from), ToB2(to), 1.0f};
  const b2Transform identity = Identity();
  for (int32_t slot : m_candidates) {
    Collider2D* c = InPlay(slot);
    if (!c || !InLayerMask(c->gameObject().layer(), layerMask)) continue;
    const detail::ColliderShape& shape = *c->m_shape;
    // Box2D's ray casts report no hit when they begin inside a polygon or circle, so containment
    // is tested first. The normal is the reversed unit direction: a cast along (4, 0) gives (-1,
    // 0).
    if (detail::ShapeContains(shape, input.p1)) {
      hits.push_back({c, from, d * (-1.0f / length), 0, 0});
      continue;
    }
    // A split polygon is hit where the segment first enters any of its parts.
    b2RayCastOutput best{{0, 0}, 2.0f};
    // The best fraction starts at 2, beyond the cast's limit of 1, and stays there if no part is
    // hit. With parts hit at 0.6 and 0.4 on a 10 unit cast, 0.4 wins at distance 4.
    for (const detail::WorldPart& part : shape.worldParts) {
      b2RayCastOutput out;
      if (detail::AsShape(part).RayCast(&out, input, identity, 0) && out.fraction < best.fraction)
        best = out;
    }
    if (best.fraction <= 1.0f)
      hits.push_back({c,
                      from + d * best.fraction,
                      {best.normal.x, best.normal.y},
                      best.fraction * length,
                      best.fraction});
  }
  // Colliders hit at the same distance, such as several that contain `from`, follow in slot order,
  // so repeated casts agree.
  std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->m_memberSlot < b.collider->m_memberSlot;
  });
  return hits;
}

RaycastHit2D PhysicsWorld::Linecast(Vector2 from, Vector2 to, uint32_t layerMask) {
  std::vector<RaycastHit2D> hits = LinecastAll(from, to, layerMask);
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(Vector2 point, uint32_t layerMask) {
  if (!detail::IsFinite(point)) {
    Log::Error(fmt::format("physics: the point query at ({}, {}) is not finite; it finds nothing",
                           point.x, point.y));
    return {};
  }
  return CollidersAt(point, layerMask);
}

Collider2D* PhysicsWorld::OverlapPoint(Vector2 point, uint32_t layerMask) {
  std::vector<Collider2D*> found = OverlapPointAll(point, layerMask);
  return found.empty() ? nullptr : found.front();
}

// ---- contacts ----

// Only pairs with a changed side need a look: two colliders that kept their shapes, places and
// switches since the last step overlap exactly as they did then.
void PhysicsWorld::FindContacts(std::vector<Contact>& out) {
  out.clear();
  auto unchanged = [this](int32_t slot) { return !m_members[static_cast<size_t>(slot)].changed; };
  for (const Contact& c : m_contacts) {
    if (!unchanged(c.slotA) || !unchanged(c.slotB)) continue;
    Collider2D* a = InPlay(c.slotA);
    Collider2D* b = InPlay(c.slotB);
    // The trigger flag is read afresh because it can be switched while both shapes stay put. It is
    // part of the key, so switching it ends one pair and begins another.
    if (a && b) out.push_back({c.slotA, c.slotB, a->isTrigger || b->isTrigger, c.a, c.b});
  }
  for (int32_t i = 0; i < static_cast<int32_t>(m_members.size()); ++i) {
    Collider2D* a = unchanged(i) ? nullptr : InPlay(i);
    if (!a) continue;
    const detail::ColliderShape& shapeA = *a->m_shape;
    m_candidates.clear();
    Collector collector{m_tree, m_candidates};
    m_tree.Query(&collector, shapeA.bounds);
    for (int32_t j : m_candidates) {
      // With slots 2 and 5 both changed, the pair is found at i = 2 and skipped at i = 5. If only
      // 5 changed, it is found at i = 5 and stored as (2, 5).
      if (j == i || (j < i && !unchanged(j))) continue;  // two changed sides: once, from the lower
      Collider2D* b = InPlay(j);
      if (!b || &a->gameObject() == &b->gameObject() || !Overlaps(shapeA, *b->m_shape)) continue;
      bool trigger = a->isTrigger || b->isTrigger;
      out.push_back(i < j ? Contact{i, j, trigger, a, b} : Contact{j, i, trigger, b, a});
    }
  }
  // Cleared only now, because both loops above read the flags.
  for (Member& m : m_members) m.changed = false;
  // Step's merge needs key order, and the carried and new pairs were appended separately.
  std::sort(out.begin(), out.end(),
            [](const Contact& x, const Contact& y) { return x.Key() < y.Key(); });
}

void PhysicsWorld::Step() {
  Sync();
  FindContacts(m_found);

  // Exits before begins: a component that counts nothing (a switch turned on by any contact and
  // off by any exit) then ends the frame in the state of the contacts that remain.
  std::vector<Event> events, begins;
  auto ended = [&](const Contact& c) {
    if (!c.trigger) return;
    Collider2D* a = c.a.Get();
    Collider2D* b = c.b.Get();
    if (a && b && !a->IsDestroyed() && !b->IsDestroyed())
      events.push_back({EventKind::TriggerExit, c.a, c.b});
  };
  auto began = [&](const Contact& c) {
    begins.push_back({c.trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, c.a, c.b});
  };
  // Merges two sorted lists. With old pairs (0, 1) and (0, 3) against new pairs (0, 1) and (2, 3),
  // the first continues, (0, 3) ends and (2, 3) begins.
  size_t i = 0, j = 0;
  while (i < m_contacts.size() || j < m_found.size()) {
    if (j == m_found.size() || (i < m_contacts.size() && m_contacts[i].Key() < m_found[j].Key())) {
      ended(m_contacts[i++]);
    } else if (i == m_contacts.size() || m_found[j].Key() < m_contacts[i].Key()) {
      began(m_found[j++]);
    } else if (m_contacts[i].SameColliders(m_found[j])) {
      ++i;
      ++j;
    } else {  // a slot now held by another collider
      ended(m_contacts[i++]);
      began(m_found[j++]);
    }
  }
  // Swapped before dispatch, so the new pairs are in place whatever the hooks do; the next step
  // refills the old buffer.
  m_contacts.swap(m_found);
  events.insert(events.end(), begins.begin(), begins.end());
  Dispatch(events);
}

void PhysicsWorld::Dispatch(const std::vector<Event>& events) {
  for (const Event& e : events) {
    Collider2D* a = e.a.Get();
    Collider2D* b = e.b.Get();
    if (!a || !b) continue;
    switch (e.kind) {
      case EventKind::TriggerEnter:
        Deliver(*a, *b, [&](Component& c) { c.OnTriggerEnter2D(*b); });
        // When a hook on a's side destroys either collider, this second call returns at once and
        // b's side hears nothing.
        Deliver(*b, *a, [&](Component& c) { c.OnTriggerEnter2D(*a); });
        break;
      case EventKind::TriggerExit:
        Deliver(*a, *b, [&](Component& c) { c.OnTriggerExit2D(*b); });
        Deliver(*b, *a, [&](Component& c) { c.OnTriggerExit2D(*a); });
        break;
      case EventKind::CollisionEnter:
        Deliver(*a, *b, [&](Component& c) {
          Collision2D collision{b, a};
          c.OnCollisionEnter2D(collision);
        });
        Deliver(*b, *a, [&](Component& c) {
          Collision2D collision{a, b};
          c.OnCollisionEnter2D(collision);
        });
        break;
    }
  }
}

// ---- the facade ----

std::vector<RaycastHit2D> Physics2D::LinecastAll(Vector2 from, Vector2 to, uint32_t layerMask) {
  PhysicsWorld* world = CurrentWorld();
  // Without a scene the result looks like a miss; only the error logged by CurrentWorld tells them
  // apart.
  return world ? world->LinecastAll(from, to, layerMask) : std::vector<RaycastHit2D>{};
}

RaycastHit2D Physics2D::Linecast(Vector2 from, Vector2 to, uint32_t layerMask) {
  PhysicsWorld* world = CurrentWorld();
  return world ? world->Linecast(from, to, layerMask) : RaycastHit2D{};
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, uint32_t layerMask) {
  PhysicsWorld* world = CurrentWorld();
  return world ? world->OverlapPointAll(point, layerMask) : std::vector<Collider2D*>{};
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, uint32_t layerMask) {
  PhysicsWorld* world = CurrentWorld();
  return world ? world->OverlapPoint(point, layerMask) : nullptr;
}

}  // namespace eng
