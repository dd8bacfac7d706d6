#pragma once
// The desktop's analytics: one JSON line per event ({"name", "parameters", "time"}, time in
// seconds of game time) appended to a file, analytics.jsonl in the data folder by default.
#include <filesystem>
#include <functional>

#include "game/services/sdk/analytics_service.h"

namespace game {

class DesktopAnalytics final : public AnalyticsService {
 public:
  static constexpr float kStartDelay = 0.5f;

  // `file` is asked on each write, so the data folder may still change after construction.
  explicit DesktopAnalytics(std::function<std::filesystem::path()> file) : m_file(std::move(file)) {}

  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) override;
  void SetAnalyticsCollectionEnabled(bool enabled) override { m_enabled = enabled; }
  void LogEvent(const std::string& name) override;
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;

  static std::filesystem::path DefaultFile();

 private:
  std::function<std::filesystem::path()> m_file;
  bool m_enabled = false;
  bool m_failing = false;  // the last append failed, and said so
};

}  // namespace game
