/*
 * Serves configuration values from a file or an address, layered over defaults. FetchAsync reads
 * and parses on a worker thread into m_fetched, and ActivateAsync then copies that into m_active,
 * where lookups search first; a fetch alone changes no value the game reads. The mutex guards the
 * maps and the fetch info, and completions go through the delivery queue.
 */
#include "game/services/desktop/desktop_remote_config.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/services/desktop/desktop_delivery.h"

namespace game {

DesktopRemoteConfig::~DesktopRemoteConfig() = default;  // joins a fetch still running

void DesktopRemoteConfig::SetDefaultsAsync(const std::map<std::string, std::string>& defaults,
                                           std::function<void()> done) {
  {
    std::lock_guard lock(m_mutex);
    m_defaults = defaults;
  }
  DesktopDeliveryQueue().Post(std::move(done));
}

std::optional<std::map<std::string, std::string>> DesktopRemoteConfig::ParseValues(const std::string& text,
                                                                                   std::string& error) {
  // Parsing without exceptions marks bad text as discarded. Strings are stored without quotes and
  // other values as JSON text: {"a":"x","b":5,"c":true} gives x, 5 and true.
  nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (!document.is_object()) {
    error = document.is_discarded() ? "not JSON" : "not a JSON object";
    return std::nullopt;
  }
  std::map<std::string, std::string> values;
  for (const auto& [key, value] : document.items())
    values[key] = value.is_string() ? value.get<std::string>() : value.dump();
  return values;
}

// Runs on the worker thread, and so does m_fetch. An address takes precedence over the file.
std::optional<std::string> DesktopRemoteConfig::ReadSource(std::string& error) const {
  if (!m_source.url.empty()) {
    if (m_fetch) return m_fetch(m_source.url, error);
    error = "this build cannot fetch addresses";
    return std::nullopt;
  }
  std::error_code ec;
  // A file that does not exist counts as an empty configuration, so the fetch succeeds and the
  // defaults apply. An existing but empty file fails later as not JSON.
  if (!std::filesystem::exists(m_source.file, ec)) return std::string("{}");
  std::ifstream in(m_source.file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in) {
    error = "cannot read \"" + m_source.file + "\"";
    return std::nullopt;
  }
  return text.str();
}

void DesktopRemoteConfig::FetchAsync(double, std::function<void(const TaskOutcome&)> done) {
  {
    std::lock_guard lock(m_mutex);
    m_info.lastFetchStatus = LastFetchStatus::Pending;
  }
  const double startedAt = eng::Time::WallClock();
  // Replacing the jthread joins the earlier worker, so a call during a running fetch blocks the
  // caller until that fetch ends.
  m_worker = std::jthread([this, done = std::move(done), startedAt] {
    std::string error;
    std::optional<std::map<std::string, std::string>> values;
    if (std::optional<std::string> text = ReadSource(error)) values = ParseValues(*text, error);
    const std::string where = m_source.url.empty() ? m_source.file : m_source.url;
    TaskOutcome outcome;
    {
      std::lock_guard lock(m_mutex);
      // Only success replaces m_fetched and the fetch time; after a failure the values of the last
      // good fetch remain.
      if (values) {
        m_fetched = std::move(*values);
        m_info.lastFetchStatus = LastFetchStatus::Success;
        m_info.fetchTime = startedAt;
      } else {
        m_info.lastFetchStatus = LastFetchStatus::Failure;
        m_info.lastFetchFailureReason = FetchFailureReason::Error;
        outcome = {TaskStatus::Faulted, {{std::nullopt, "remote config: " + where + ": " + error}}};
      }
    }
    DesktopDeliveryQueue().Post([done, outcome] {
      for (const TaskError& e : outcome.errors) eng::Log::Error(e.text);
      if (done) done(outcome);
    });
  });
}

ConfigInfo DesktopRemoteConfig::Info() {
  std::lock_guard lock(m_mutex);
  return m_info;
}

void DesktopRemoteConfig::ActivateAsync(std::function<void()> done) {
  {
    std::lock_guard lock(m_mutex);
    // The whole map is replaced, so a key absent from the newest fetch falls back to its default.
    m_active = m_fetched;
  }
  DesktopDeliveryQueue().Post(std::move(done));
}

// Defaults {a, b} and active values {b, c} give a, b, c: sorted, with no duplicates.
std::vector<std::string> DesktopRemoteConfig::Keys() {
  std::lock_guard lock(m_mutex);
  std::map<std::string, std::string> all = m_defaults;
  for (const auto& [key, value] : m_active) all[key] = value;
  std::vector<std::string> keys;
  for (const auto& [key, value] : all) keys.push_back(key);
  return keys;
}

// An unknown key gives an empty string, the same as a key whose value is empty.
std::string DesktopRemoteConfig::StringValue(const std::string& key) {
  std::lock_guard lock(m_mutex);
  if (auto it = m_active.find(key); it != m_active.end()) return it->second;
  if (auto it = m_defaults.find(key); it != m_defaults.end()) return it->second;
  return {};
}

std::vector<uint8_t> DesktopRemoteConfig::ByteArrayValue(const std::string& key) {
  // StringValue takes the mutex itself, so it must not be held here.
  const std::string text = StringValue(key);
  return {text.begin(), text.end()};
}

}  // namespace game
