#pragma once
// The desktop's three ad services. Rewarded videos are the game's own overlay; the mediation
// service's loads follow a script (--ads) so every outcome can be shown on purpose.
#include <optional>
#include <string>
#include <string_view>

#include "game/services/sdk/ad_mediation.h"
#include "game/services/sdk/ad_network.h"
#include "game/services/sdk/video_ad_network.h"

namespace game {

// ready: every load succeeds; fail:N: the first N loads fail, then they succeed; never: every
// load fails (all shows go to the video network); close-early: loads succeed and the viewer
// closes each video two seconds in.
struct AdScript {
  enum class Mode { Ready, Fail, Never, CloseEarly };
  Mode mode = Mode::Ready;
  int failures = 0;

  // None for a text that is not one of the forms above.
  static std::optional<AdScript> Parse(std::string_view text);
};

class DesktopAdMediation final : public AdMediation {
 public:
  static constexpr float kStartDelay = 0.3f;
  static constexpr float kLoadDelay = 1.0f;
  static constexpr float kCloseEarlyAfter = 2.0f;

  explicit DesktopAdMediation(AdScript script) : m_script(script) {}

  void SetSdkInitializedListener(std::function<void()> listener) override;
  void SetSdkKey(const std::string& key) override;
  void InitializeSdk() override;
  void SubscribeRewardedNotices(RewardedAdNotices notices) override;
  void LoadRewardedAd(const std::string& adUnitId) override;
  bool IsRewardedAdReady(const std::string& adUnitId) override;
  void ShowRewardedAd(const std::string& adUnitId) override;
  void ShowMediationDebugger() override;

 private:
  void FinishLoad(const std::string& adUnitId);

  AdScript m_script;
  std::function<void()> m_initialized;
  RewardedAdNotices m_notices;
  int m_loads = 0;
  bool m_loading = false;
  std::string m_readyUnit;  // empty: nothing loaded
};

class DesktopAdNetwork final : public AdNetwork {
 public:
  void SetPauseOnBackground(bool pause) override;
  void SetRaiseAdEventsOnMainThread(bool onMainThread) override;
  void SetRequestConfiguration(const AdRequestConfiguration& configuration) override;
  void Initialize(std::function<void(const AdNetworkInitStatus*)> completion) override;
  void OpenAdInspector(std::function<void(const std::optional<std::string>& error)> closed) override;
};

class DesktopVideoAdNetwork final : public VideoAdNetwork {
 public:
  static constexpr float kStartDelay = 0.5f;
  static constexpr float kLoadDelay = 0.5f;

  bool IsInitialized() override { return m_initialized; }
  bool IsSupported() override { return true; }
  void Initialize(const std::string& gameId, bool testMode, VideoAdInitListener* listener) override;
  void Load(const std::string& placementId, VideoAdLoadListener* listener) override;
  void Show(const std::string& placementId, VideoAdShowListener* listener) override;

 private:
  bool m_initialized = false;
  bool m_showing = false;
  std::string m_loaded;
};

}  // namespace game
