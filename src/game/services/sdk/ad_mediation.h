#pragma once
// The ad mediation service: it serves the rewarded videos in the normal case. Its notices may be
// delivered on any thread; each carries the ad unit id.
#include <functional>
#include <string>

namespace game {

struct AdErrorInfo {
  std::string text;
};

// What a rewarded impression earned.
struct AdImpression {
  std::string networkName;
  std::string adUnitIdentifier;
  std::string adFormat;
  double revenue = 0;
};

struct RewardedAdNotices {
  std::function<void(const std::string& adUnitId)> loaded;
  std::function<void(const std::string& adUnitId, const AdErrorInfo& error)> loadFailed;
  std::function<void(const std::string& adUnitId)> displayed;
  std::function<void(const std::string& adUnitId)> clicked;
  std::function<void(const std::string& adUnitId)> hidden;  // closed, reward earned or not
  std::function<void(const std::string& adUnitId, const AdErrorInfo& error)> displayFailed;
  std::function<void(const std::string& adUnitId)> rewardReceived;
  std::function<void(const std::string& adUnitId, const AdImpression& impression)> revenuePaid;
};

class AdMediation {
 public:
  virtual ~AdMediation() = default;
  virtual void SetSdkInitializedListener(std::function<void()> listener) = 0;
  virtual void SetSdkKey(const std::string& key) = 0;
  virtual void InitializeSdk() = 0;
  // Replaces the eight rewarded notices; empty ones are not delivered.
  virtual void SubscribeRewardedNotices(RewardedAdNotices notices) = 0;
  virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
  virtual bool IsRewardedAdReady(const std::string& adUnitId) = 0;
  // No placement and no custom data.
  virtual void ShowRewardedAd(const std::string& adUnitId) = 0;
  virtual void ShowMediationDebugger() = 0;
};

}  // namespace game
