#pragma once
// Web GET requests and file downloads over http and https, run by libcurl on one worker thread
// per client. Callbacks never run on the worker: finished requests wait in a queue that the
// owner drains on its own thread with Poll(), typically once per frame.
//
//   eng::net::HttpClient http;
//   http.Get(url, {}, [](const eng::net::Response& r) { if (r.ok()) Use(r.body); });
//   ... each frame: http.Poll();
//
// Destroying the client cancels what is still running and runs no further callback.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace eng::net {

struct RequestOptions {
  std::chrono::milliseconds timeout{60000};         // the whole transfer
  std::chrono::milliseconds connectTimeout{10000};
  // A transfer slower than this many bytes a second for `stallSeconds` (at least 1) is dropped.
  long stallBytesPerSecond = 1;
  long stallSeconds = 15;
  // The most body bytes accepted; a longer body fails the request.
  std::size_t maxBytes = 64u << 20;
};

struct Response {
  std::string url;    // as asked
  long status = 0;    // the last HTTP status, 0 when none came
  std::string error;  // empty on success; otherwise what went wrong, for the log
  std::string body;   // Get only
  bool ok() const { return error.empty(); }
};

using Completion = std::function<void(const Response&)>;

class HttpClient {
 public:
  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Fetches `url` into Response::body.
  void Get(std::string url, const RequestOptions& options, Completion done);
  // Fetches `url` into the file `path`. The body goes to a temporary file beside it that is
  // flushed to disk and renamed to `path` only when the whole body has come, so `path` either
  // holds a complete earlier file, a complete new one, or nothing; never a part.
  void Download(std::string url, std::string path, const RequestOptions& options, Completion done);

  // Runs the callbacks of the requests finished since the last call, oldest first, on the
  // calling thread. Returns how many ran.
  int Poll();
  // Requests asked for whose callback has not run yet.
  int Pending() const;

 private:
  struct Worker;
  Worker& Started();
  std::unique_ptr<Worker> m_worker;  // none until the first request
  int m_pending = 0;
};

}  // namespace eng::net
