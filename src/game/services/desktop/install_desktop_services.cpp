/*
 * Builds the desktop set of outside services and puts it in place for the program.
 * MakeDesktopServices only constructs the objects and returns them; InstallDesktopServices stores
 * that set through OutsideServices and then adds the host object to the scene. ServicesManager
 * copies the set when it wakes, so the install has to come before that.
 */
#include "game/services/desktop/install_desktop_services.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/store/data_paths.h"
#include "game/services/desktop/desktop_analytics.h"
#include "game/services/desktop/desktop_delivery.h"
#include "game/services/desktop/desktop_platform.h"
#include "game/services/desktop/desktop_remote_config.h"
#include "game/services/remote_fetch.h"
#include "game/services/sdk/outside_services.h"

namespace game {

OutsideServices MakeDesktopServices(const DesktopServicesOptions& options) {
  OutsideServices services;
  services.adMediation = std::make_shared<DesktopAdMediation>(options.ads);
  services.adNetwork = std::make_shared<DesktopAdNetwork>();
  services.videoAdNetwork = std::make_shared<DesktopVideoAdNetwork>();
  services.analytics = std::make_shared<DesktopAnalytics>(&DesktopAnalytics::DefaultFile);
  // The file path is filled in even when an address is given; the address wins if it is set.
  DesktopRemoteConfig::Source source{options.remoteConfigUrl, (eng::DataPaths::Data() / "remote_config.json").string()};
  services.remoteConfig = std::make_shared<DesktopRemoteConfig>(source, &FetchRemoteText);
  services.pushMessaging = std::make_shared<DesktopPushMessaging>();
  services.attribution = std::make_shared<DesktopAttribution>();
  services.socialNetwork = std::make_shared<DesktopSocialNetwork>();
  return services;
}

void AddDesktopServicesHost(eng::Scene& scene) {
  eng::GameObject& host = scene.CreateGameObject("DesktopServices");
  host.AddComponent<DesktopServicesHost>();
  // Keeps the host through scene changes, so answers go on being delivered.
  eng::DontDestroyOnLoad(host);
}

void InstallDesktopServices(eng::Scene& scene, const DesktopServicesOptions& options) {
  OutsideServices::Install(MakeDesktopServices(options));
  AddDesktopServicesHost(scene);
}

}  // namespace game
