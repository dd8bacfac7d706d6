#pragma once
// The scene's physics: a Box2D dynamic tree over the enabled colliders, the queries of Physics2D,
// and the contact step. Only Box2D's collision module is used (shapes, the tree, ray casts and
// b2TestOverlap); there is no b2World, so nothing here needs a body or a simulation step.
//
// Contacts, once per frame in FramePhase::Contacts:
//   1. Find every overlapping pair of colliders that are enabled, on active objects and not being
//      destroyed. Two colliders on the same object are never in contact.
//   2. Compare with last frame's pairs and record the changes, as handles.
//   3. Dispatch: exits first, then begins, pairs in the order of their colliders' slots (the
//      order they were enabled in, while none has left), the lower slot's side first. Each handle
//      is resolved again and each side checked, because an earlier callback may have destroyed,
//      disabled or deactivated either object.
// A pair with a trigger sends OnTriggerEnter2D when it begins and OnTriggerExit2D when it ends;
// a pair of solid colliders sends OnCollisionEnter2D when it begins. Each goes to every enabled
// component of both objects. A contact also ends when a collider is switched off or its object
// deactivated (the exit is sent), or when either side is destroyed: then no exit is sent to
// either side, and a side being destroyed hears of no contact at all.
#include <box2d/b2_dynamic_tree.h>

#include <cstdint>
#include <tuple>
#include <vector>

#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"

namespace eng {

class PhysicsWorld final : public SceneService {
 public:
  static constexpr FramePhase kPhase = FramePhase::Contacts;

  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;

  // As Physics2D, on this scene.
  std::vector<RaycastHit2D> LinecastAll(Vector2 from, Vector2 to,
                                        uint32_t layerMask = LayerMask::kEverything);
  RaycastHit2D Linecast(Vector2 from, Vector2 to, uint32_t layerMask = LayerMask::kEverything);
  std::vector<Collider2D*> OverlapPointAll(Vector2 point,
                                           uint32_t layerMask = LayerMask::kEverything);
  Collider2D* OverlapPoint(Vector2 point, uint32_t layerMask = LayerMask::kEverything);

  // The contact step (see the top of this file).
  void Step() override;

 private:
  friend class Collider2D;

  struct Member {
    Handle<Collider2D> collider;
    int32_t proxy = b2_nullNode;
    uint32_t version = ~0u;  // of the collider's shape when the proxy was last placed
    bool used = false;
    bool changed = true;  // newly enabled, or its shape moved, since the last contact step
  };
  // A touching pair, `a` in the lower member slot. Slots are reused, so a pair only continues
  // from one frame to the next when its handles are the same too.
  struct Contact {
    int32_t slotA = 0, slotB = 0;
    bool trigger = false;
    Handle<Collider2D> a, b;
    auto Key() const { return std::tuple(slotA, slotB, trigger); }
    bool SameColliders(const Contact& o) const { return a == o.a && b == o.b; }
  };
  enum class EventKind { TriggerExit, TriggerEnter, CollisionEnter };
  struct Event {
    EventKind kind;
    Handle<Collider2D> a, b;
  };

  void Register(Collider2D& collider);
  void Unregister(Collider2D& collider);
  // Brings every proxy up to date with its collider. Runs before every query and step, never
  // inside a tree walk; game code runs only in Dispatch, after every walk has finished.
  void Sync();
  // Fill m_candidates with the member slots of the proxies the segment or point touches.
  void CastCandidates(Vector2 from, Vector2 to);
  void PointCandidates(Vector2 point);
  void Release(int32_t slot);
  // The member's collider if it takes part: enabled, on an active object, not being destroyed.
  Collider2D* InPlay(int32_t slot) const;
  std::vector<Collider2D*> CollidersAt(Vector2 point, uint32_t layerMask);
  void FindContacts(std::vector<Contact>& out);
  void Dispatch(const std::vector<Event>& events);

  b2DynamicTree m_tree;
  std::vector<Member> m_members;  // indexed by slot; the slot is the proxy's user data
  std::vector<int32_t> m_freeSlots;
  std::vector<Contact> m_contacts;  // last step's pairs, sorted by Key
  std::vector<int32_t> m_candidates;
  std::vector<Contact> m_found;
};

}  // namespace eng
