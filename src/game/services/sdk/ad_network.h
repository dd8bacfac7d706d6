#pragma once
// The second ad network: started with the game, it serves nothing here.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game {

enum class ChildDirectedTreatment { Unspecified, Yes, No };

struct AdRequestConfiguration {
  ChildDirectedTreatment tagForChildDirectedTreatment = ChildDirectedTreatment::Unspecified;
  std::vector<std::string> testDeviceIds;
};

enum class AdapterState { NotReady, Ready };

struct AdNetworkInitStatus {
  std::map<std::string, AdapterState> adapterStatusMap;
};

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  virtual void SetPauseOnBackground(bool pause) = 0;
  virtual void SetRaiseAdEventsOnMainThread(bool onMainThread) = 0;
  virtual void SetRequestConfiguration(const AdRequestConfiguration& configuration) = 0;
  // The completion gets the adapters' states, or none when the start failed.
  virtual void Initialize(std::function<void(const AdNetworkInitStatus*)> completion) = 0;
  // The completion gets an error text when the inspector could not open.
  virtual void OpenAdInspector(std::function<void(const std::optional<std::string>& error)> closed) = 0;
};

}  // namespace game
