#pragma once
// The remote configuration: defaults, a fetch from the server, activation of what was fetched,
// and the keys with their values. Continuations are delivered on the main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/services/sdk/task_outcome.h"

namespace game {

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

struct ConfigInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
  double throttledEndTime = 0;  // seconds since the Unix epoch
  double fetchTime = 0;         // seconds since the Unix epoch
};

class RemoteConfig {
 public:
  virtual ~RemoteConfig() = default;
  virtual void SetDefaultsAsync(const std::map<std::string, std::string>& defaults,
                                std::function<void()> done) = 0;
  // A cache expiry of zero always asks the server.
  virtual void FetchAsync(double cacheExpirationSeconds, std::function<void(const TaskOutcome&)> done) = 0;
  virtual ConfigInfo Info() = 0;
  virtual void ActivateAsync(std::function<void()> done) = 0;
  virtual std::vector<std::string> Keys() = 0;
  virtual std::string StringValue(const std::string& key) = 0;
  virtual std::vector<uint8_t> ByteArrayValue(const std::string& key) = 0;
};

}  // namespace game
