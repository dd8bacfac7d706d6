#include <emscripten.h>

#include "engine/store/data_paths.h"

namespace eng {

// The page mounts IndexedDB at the data folder before the game starts and defines the sync
// (one at a time, a write during one queues the next).
void DataPaths::Persist() {
  EM_ASM({
    if (Module.syncStoredData) Module.syncStoredData();
  });
}

}  // namespace eng
