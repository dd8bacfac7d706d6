/*
 * Declares the video ad network and the listeners through which it answers. Initialize, Load and
 * Show each take their own listener as a plain pointer, and results come back as calls on it, not
 * as return values. The interface has no call to withdraw a listener, so the caller has to keep it
 * alive until its answer has come.
 */
#pragma once
// The video ad network: the fallback for rewarded videos. It reports to listeners the game
// passes with each call.
#include <string>

namespace game {

// How a show that did not fail ended; failures go to OnShowFailure instead.
enum class ShowCompletionState { Completed, Skipped, Unknown };

class VideoAdInitListener {
 public:
  virtual ~VideoAdInitListener() = default;
  virtual void OnInitializationComplete() = 0;
  virtual void OnInitializationFailed(const std::string& error, const std::string& message) = 0;
};

class VideoAdLoadListener {
 public:
  virtual ~VideoAdLoadListener() = default;
  virtual void OnPlacementLoaded(const std::string& placementId) = 0;
  virtual void OnPlacementFailedToLoad(const std::string& placementId, const std::string& error,
                                       const std::string& message) = 0;
};

// Each notice names its placement, so one listener can serve several.
class VideoAdShowListener {
 public:
  virtual ~VideoAdShowListener() = default;
  virtual void OnShowFailure(const std::string& placementId, const std::string& error,
                             const std::string& message) = 0;
  virtual void OnShowStart(const std::string& placementId) = 0;
  virtual void OnShowClick(const std::string& placementId) = 0;
  virtual void OnShowComplete(const std::string& placementId, ShowCompletionState state) = 0;
};

class VideoAdNetwork {
 public:
  virtual ~VideoAdNetwork() = default;
  virtual bool IsInitialized() = 0;
  virtual bool IsSupported() = 0;
  virtual void Initialize(const std::string& gameId, bool testMode, VideoAdInitListener* listener) = 0;
  virtual void Load(const std::string& placementId, VideoAdLoadListener* listener) = 0;
  virtual void Show(const std::string& placementId, VideoAdShowListener* listener) = 0;
};

}  // namespace game
