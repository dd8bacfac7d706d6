#pragma once
// The three ad settings assets, authored with the game and loaded from its resources under the
// class's own name ("MaxSettings" is assets/AdsSettings/MaxSettings.json). Keys and ids live there, never in
// code. A missing or malformed asset logs an error and leaves every value empty.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace game::AdsSettings {

class MaxSettings {
 public:
  static constexpr std::string_view kFileExtensions[] = {".json"};
  std::string version;
  std::string maxSdkKey;
  bool showMediationDebugger = false;
  std::string androidRewardedAdUnitID;
  std::string iOSRewardedAdUnitID;

  static const MaxSettings& Settings();
  static std::shared_ptr<MaxSettings> LoadFromFile(const std::filesystem::path& path);

 private:
  static inline std::shared_ptr<MaxSettings> _settings;
};

class AdmobSettings {
 public:
  static constexpr std::string_view kFileExtensions[] = {".json"};
  bool isShowDebug = false;
  std::string testDeviceId;

  static const AdmobSettings& Settings();
  static std::shared_ptr<AdmobSettings> LoadFromFile(const std::filesystem::path& path);

 private:
  static inline std::shared_ptr<AdmobSettings> _settings;
};

class VideoNetworkAdsSettings {
 public:
  static constexpr std::string_view kFileExtensions[] = {".json"};
  std::string androidGameID;
  std::string iOSGameID;
  std::string androidRewardedAdUnitID;
  std::string iOSRewardedAdUnitID;

  static const VideoNetworkAdsSettings& Settings();
  static std::shared_ptr<VideoNetworkAdsSettings> LoadFromFile(const std::filesystem::path& path);

 private:
  static inline std::shared_ptr<VideoNetworkAdsSettings> _settings;
};

}  // namespace game::AdsSettings
