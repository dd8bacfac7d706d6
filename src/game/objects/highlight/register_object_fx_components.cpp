/*
 * Adds the component types for highlighting and pooling to the registry in one chained call, so
 * that callers need not include their headers.
 */
#include "game/objects/highlight/register_object_fx_components.h"

#include "game/objects/highlight/highlight_object.h"
#include "game/objects/highlight/sprite_outline.h"
#include "game/objects/pool/object_pool_manager.h"
#include "game/objects/pool/pool.h"

namespace game {

void RegisterObjectFxComponents(eng::ComponentRegistry& registry) {
  registry.Add<HighlightObject>().Add<SpriteOutline>().Add<ObjectPoolManager>().Add<Pool>();
}

}  // namespace game
