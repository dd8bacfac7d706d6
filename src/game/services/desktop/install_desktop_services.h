#pragma once
// The program's outside services on a desktop: installs one of each kind and makes the
// persistent object that delivers their answers each frame.
#include <string>

#include "game/services/desktop/desktop_ads.h"
#include "game/services/sdk/outside_services.h"

namespace eng {
class Scene;
}  // namespace eng

namespace game {

struct DesktopServicesOptions {
  AdScript ads;                 // --ads
  std::string remoteConfigUrl;  // --remote-config; empty: remote_config.json in the data folder
};

// One desktop service of each kind.
OutsideServices MakeDesktopServices(const DesktopServicesOptions& options);
// The persistent object that hands their answers over each frame.
void AddDesktopServicesHost(eng::Scene& scene);
// Both: what the program does at start.
void InstallDesktopServices(eng::Scene& scene, const DesktopServicesOptions& options);

}  // namespace game
