/*
 * Holds the one installed set in a function-local static, created empty on first use and replaced
 * whole by Install.
 */
#include "game/services/sdk/outside_services.h"

namespace game {
namespace {

OutsideServices& Installed() {
  static OutsideServices services;
  return services;
}

}  // namespace

const OutsideServices& OutsideServices::Current() { return Installed(); }

void OutsideServices::Install(OutsideServices services) { Installed() = std::move(services); }

}  // namespace game
