#pragma once
// The analytics platform: events with and without parameters, the collection switch and the
// dependency check its start needs.
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace game {

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdating,
  UnavailableUpdaterequired,
  UnavailableOther,
};

struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, double, long long> value;
};

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  // The continuation is delivered on the main thread.
  virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) = 0;
  virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
  virtual void LogEvent(const std::string& name) = 0;
  virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
};

}  // namespace game
