/*
 * Appends each event to a file as one line of JSON, opening, flushing and closing the file every
 * time. Events logged before collection is enabled are dropped, not queued. A failed write loses
 * its event and is not retried.
 */
#include "game/services/desktop/desktop_analytics.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/store/data_paths.h"
#include "game/services/desktop/desktop_delivery.h"

namespace game {

std::filesystem::path DesktopAnalytics::DefaultFile() { return eng::DataPaths::Data() / "analytics.jsonl"; }

void DesktopAnalytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
  DesktopDeliveryQueue().Post([continuation = std::move(continuation)] {
    if (continuation) continuation(DependencyStatus::Available);
  }, kStartDelay);
}

void DesktopAnalytics::LogEvent(const std::string& name) { LogEvent(name, {}); }

void DesktopAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  if (!m_enabled) return;  // collection is off until the platform has started
  nlohmann::ordered_json parameterObject = nlohmann::ordered_json::object();
  // Visiting the variant keeps the type of each value, so a number stays a JSON number. A repeated
  // parameter name keeps its last value.
  for (const AnalyticsParameter& p : parameters)
    std::visit([&](const auto& value) { parameterObject[p.name] = value; }, p.value);
  nlohmann::ordered_json line = {{"name", name}, {"parameters", parameterObject}, {"time", eng::Time::time()}};
  const std::filesystem::path file = m_file();
  std::ofstream out(file, std::ios::app);
  out << line.dump() << '\n';
  // Flushing before the check matters: a short line may sit in the buffer, and a full disk would
  // show only when it is written out.
  out.flush();
  // Once until an append works again: a full disk or a read-only folder fails every event alike.
  if (!out && !m_failing)
    eng::Log::Error("analytics: cannot append to \"" + file.string() + "\"; events are lost until it can be written");
  m_failing = !out;
}

}  // namespace game
