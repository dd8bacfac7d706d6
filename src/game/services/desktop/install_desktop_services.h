#pragma once
// The program's outside services on a desktop: installs one of each kind and makes the
// persistent object that delivers their answers each frame.
#include <string>

#include "game/services/desktop/desktop_ads.h"

namespace eng {
class Scene;
}  // namespace eng

namespace game {

struct DesktopServicesOptions {
  AdScript ads;                 // --ads
  std::string remoteConfigUrl;  // --remote-config; empty: remote_config.json in the data folder
};

void InstallDesktopServices(eng::Scene& scene, const DesktopServicesOptions& options);

}  // namespace game
