/*
 * Keeps the log call out of the class template, whose header therefore needs no log include.
 */
#include "game/foundation/singleton_services.h"

#include "engine/core/log.h"

namespace game::detail {

void WarnInstanceAfterQuit(const std::string& typeName) {
  eng::Log::Warning("[Singleton] Instance '" + typeName +
                    "' already destroyed on application quit. Won't create again - returning null.");
}

}  // namespace game::detail
