/*
 * Turns three JSON assets into typed settings objects that are fetched on first use and then kept.
 * Each Settings() call goes through Load, which asks the engine's resources for the asset and
 * stores the result in the class's static pointer. Each LoadFromFile parses one file through
 * ReadObject and copies the keys it knows through Read, so a bad value costs one setting while a
 * bad file costs the whole object.
 */
#include "game/services/ads_settings.h"

#include <fstream>
#include <optional>
#include <type_traits>
#include <nlohmann/json.hpp>

#include "engine/content/resources.h"
#include "engine/core/log.h"

namespace game::AdsSettings {
namespace {

// The asset's object, or none after an error line.
std::optional<nlohmann::json> ReadObject(const std::filesystem::path& path) {
  std::ifstream in(path);
  // With exceptions turned off, a missing, empty or malformed file gives a discarded value instead
  // of a throw. That value is not an object, so it ends at the same error line as a top-level
  // array or number.
  nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
  if (document.is_object()) return document;
  eng::Log::Error("ads: \"" + path.string() + "\" is not a JSON object; its settings stay empty");
  return std::nullopt;
}

// Every type other than std::string is checked as a boolean, so a number setting would need its
// own case here. An absent key is silent and keeps the member's default; "isShowDebug": "true" is
// a string, so it is logged and the flag stays false.
template <class T>
void Read(const nlohmann::json& document, const char* key, T& into) {
  if (auto it = document.find(key); it != document.end()) {
    const bool fits = std::is_same_v<T, std::string> ? it->is_string() : it->is_boolean();
    if (fits) {
      into = it->get<T>();
      return;
    }
    eng::Log::Error(std::string("ads: the setting \"") + key + "\" has the wrong type; it stays empty");
  }
}

// Loads `T` by its class name once; an asset that is missing leaves an empty one, logged.
template <class T>
const T& Load(std::shared_ptr<T>& cached, const char* name) {
  if (!cached) cached = eng::Resources::Load<T>(name);
  if (!cached) {
    eng::Log::Error(std::string("ads: the settings asset \"") + name + "\" is missing; its settings stay empty");
    // The empty object is cached too, so a missing asset is logged once per class and not looked
    // up again.
    cached = std::make_shared<T>();
  }
  return *cached;
}

}  // namespace

const MaxSettings& MaxSettings::Settings() { return Load(_settings, "AdsSettings/MaxSettings"); }

std::shared_ptr<MaxSettings> MaxSettings::LoadFromFile(const std::filesystem::path& path) {
  std::optional<nlohmann::json> document = ReadObject(path);
  if (!document) return nullptr;
  auto settings = std::make_shared<MaxSettings>();
  Read(*document, "version", settings->version);
  Read(*document, "maxSdkKey", settings->maxSdkKey);
  Read(*document, "showMediationDebugger", settings->showMediationDebugger);
  Read(*document, "androidRewardedAdUnitID", settings->androidRewardedAdUnitID);
  Read(*document, "iOSRewardedAdUnitID", settings->iOSRewardedAdUnitID);
  return settings;
}

const AdmobSettings& AdmobSettings::Settings() { return Load(_settings, "AdsSettings/AdmobSettings"); }

std::shared_ptr<AdmobSettings> AdmobSettings::LoadFromFile(const std::filesystem::path& path) {
  std::optional<nlohmann::json> document = ReadObject(path);
  if (!document) return nullptr;
  auto settings = std::make_shared<AdmobSettings>();
  Read(*document, "isShowDebug", settings->isShowDebug);
  Read(*document, "testDeviceId", settings->testDeviceId);
  return settings;
}

const VideoNetworkAdsSettings& VideoNetworkAdsSettings::Settings() {
  return Load(_settings, "AdsSettings/VideoNetworkAdsSettings");
}

std::shared_ptr<VideoNetworkAdsSettings> VideoNetworkAdsSettings::LoadFromFile(const std::filesystem::path& path) {
  std::optional<nlohmann::json> document = ReadObject(path);
  if (!document) return nullptr;
  auto settings = std::make_shared<VideoNetworkAdsSettings>();
  Read(*document, "androidGameID", settings->androidGameID);
  Read(*document, "iOSGameID", settings->iOSGameID);
  Read(*document, "androidRewardedAdUnitID", settings->androidRewardedAdUnitID);
  Read(*document, "iOSRewardedAdUnitID", settings->iOSRewardedAdUnitID);
  return settings;
}

}  // namespace game::AdsSettings
