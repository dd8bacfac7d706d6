#pragma once
// The desktop's remote configuration: the registered defaults, then the values of a JSON object
// ({"key": "text", ...}; other values are taken as their JSON text) read from a file or fetched
// from an http(s) address. The fetch runs on a worker thread; its end is delivered on the main
// thread. A missing file is a server with nothing to say: the fetch succeeds with no values.
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "game/services/sdk/remote_config.h"

namespace game {

class DesktopRemoteConfig final : public RemoteConfig {
 public:
  struct Source {
    std::string url;              // set: fetch from here
    std::string file;             // else: read this file
  };
  // GET of `url`: the body, or none with `error` set.
  using Fetch = std::function<std::optional<std::string>(const std::string& url, std::string& error)>;

  DesktopRemoteConfig(Source source, Fetch fetch) : m_source(std::move(source)), m_fetch(std::move(fetch)) {}
  ~DesktopRemoteConfig() override;

  void SetDefaultsAsync(const std::map<std::string, std::string>& defaults, std::function<void()> done) override;
  void FetchAsync(double cacheExpirationSeconds, std::function<void(const TaskOutcome&)> done) override;
  ConfigInfo Info() override;
  void ActivateAsync(std::function<void()> done) override;
  std::vector<std::string> Keys() override;
  std::string StringValue(const std::string& key) override;
  std::vector<uint8_t> ByteArrayValue(const std::string& key) override;

  // The values of a JSON object text; none, with `error` set, when it is not one.
  static std::optional<std::map<std::string, std::string>> ParseValues(const std::string& text, std::string& error);

 private:
  // Worker thread: the text of the source, or none with `error` set.
  std::optional<std::string> ReadSource(std::string& error) const;

  const Source m_source;
  const Fetch m_fetch;
  std::jthread m_worker;
  std::mutex m_mutex;  // the worker fills m_fetched and m_info
  std::map<std::string, std::string> m_defaults;
  std::map<std::string, std::string> m_fetched;
  std::map<std::string, std::string> m_active;
  ConfigInfo m_info;
};

}  // namespace game
