/*
 * Remembers the character's parent at start and lists its handles as named fields.
 */
#include "game/core/charactor/charactor.h"

#include "engine/core/transform.h"
#include "game/core/link/link.h"

namespace game {

void Charactor::Start() {
  // Replaces any value the field held before.
  originalParent = transform().parent();
}

void Charactor::Describe(eng::Fields<Charactor>& f) {
  f.Field("handPos", &Charactor::handPos)
      .Field("currentLink", &Charactor::currentLink)
      .Field("originalParent", &Charactor::originalParent);
}

}  // namespace game
