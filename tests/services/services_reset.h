#pragma once
// Every test scene starts with no service instance, no quitting state and no outside services.
#include "game/services/bridge.h"
#include "game/services/sdk/outside_services.h"

namespace test {

inline void ResetServices(game::OutsideServices services = {}) {
  game::ResetServiceInstances();
  game::OutsideServices::Install(std::move(services));
}

}  // namespace test
