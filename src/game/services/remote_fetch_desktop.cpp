#include "game/services/remote_fetch.h"

#include <chrono>
#include <thread>

#include "engine/net/http_client.h"

namespace game {

std::optional<std::string> FetchRemoteText(const std::string& url, std::string& error) {
  eng::net::RequestOptions options;
  options.timeout = std::chrono::seconds(20);
  options.maxBytes = 1u << 20;  // a configuration, not a download
  std::optional<std::string> body;
  eng::net::HttpClient http;
  http.Get(url, options, [&](const eng::net::Response& response) {
    if (response.ok())
      body = response.body;
    else
      error = response.error;
  });
  // This is a worker thread of its own: waiting here holds up nothing.
  while (http.Pending() > 0) {
    if (http.Poll() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return body;
}

}  // namespace game
