#pragma once
// An HTTP server on 127.0.0.1 and a free port, serving from its own thread for one test.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace test {

class LocalServer {
 public:
  LocalServer() = default;
  ~LocalServer() { Stop(); }
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;

  httplib::Server& server() { return m_server; }
  // Starts listening once the routes are set.
  void Start() {
    m_port = m_server.bind_to_any_port("127.0.0.1");
    m_thread = std::thread([this] { m_server.listen_after_bind(); });
    while (!m_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void Stop() {
    stopping = true;
    if (m_thread.joinable()) {
      m_server.stop();
      m_thread.join();
    }
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

  // Set when the test ends: handlers that hold a connection open return.
  std::atomic<bool> stopping{false};

  // Sleeps up to `seconds` in small steps, returning early once the test is ending.
  void Hold(double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!stopping && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }

 private:
  httplib::Server m_server;
  std::thread m_thread;
  int m_port = 0;
};

}  // namespace test
