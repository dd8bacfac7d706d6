/*
 * Resolves a callback's owner to a usable object or null, checking the destroyed mark on
 * components and game objects.
 */
#include "game/foundation/callback.h"

#include "engine/core/game_object.h"

namespace game::detail {

eng::Object* LiveOwner(const eng::Handle<eng::Object>& owner) {
  eng::Object* object = owner.Get();
  if (auto* component = dynamic_cast<eng::Component*>(object))
    return component->IsDestroyed() ? nullptr : object;
  if (auto* gameObject = dynamic_cast<eng::GameObject*>(object))
    return gameObject->IsDestroyed() ? nullptr : object;
  // A null object fails both casts and is returned as null here.
  return object;
}

}  // namespace game::detail
