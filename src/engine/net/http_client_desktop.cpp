/*
 * Runs web requests on a worker thread that drives libcurl's multi interface. A request becomes a
 * Job that goes from the owner's thread into `incoming`, is started and kept in `running` by the
 * worker, and lands in `finished`, where Poll takes it and runs its callback. One thread holds a
 * Job at a time, so its fields need no lock; the mutex covers just the two shared queues and the
 * stop flag. A download differs by writing its body to a temporary file that is renamed at the
 * end.
 */
#include "engine/net/http_client.h"

// Plain declarations: the type-checking macros would stand in for the calls through pointers.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/shared_library.h"

namespace eng::net {
namespace {

// libcurl's functions, from the library as it is opened for the first request.
struct CurlApi {
  decltype(&::curl_global_init) curl_global_init;
  decltype(&::curl_multi_init) curl_multi_init;
  decltype(&::curl_multi_wakeup) curl_multi_wakeup;
  decltype(&::curl_multi_remove_handle) curl_multi_remove_handle;
  decltype(&::curl_easy_cleanup) curl_easy_cleanup;
  decltype(&::curl_multi_cleanup) curl_multi_cleanup;
  decltype(&::curl_multi_perform) curl_multi_perform;
  decltype(&::curl_multi_info_read) curl_multi_info_read;
  decltype(&::curl_multi_poll) curl_multi_poll;
  decltype(&::curl_easy_init) curl_easy_init;
  decltype(&::curl_easy_setopt) curl_easy_setopt;
  decltype(&::curl_multi_add_handle) curl_multi_add_handle;
  decltype(&::curl_easy_getinfo) curl_easy_getinfo;
  decltype(&::curl_easy_strerror) curl_easy_strerror;
};
CurlApi g_curl;
const CurlApi& Curl() { return g_curl; }

// Opens libcurl and runs its global set-up, which it asks for once per process before any
// transfer. False, with the reason in `error`, when the library or a function is missing.
bool LoadCurl(std::string& error) {
  // The outcome is kept for the whole process: later clients get the same answer and the same
  // reason, and a failed load is not tried again.
  static std::once_flag once;
  static bool loaded = false;
  static std::string failure;
  std::call_once(once, [] {
    CurlApi api{};
    std::string& error = failure;
    const SharedLibrary curl("libcurl.so.4", error);  // its soname since 7.16
    bool found = true;
    found = found && curl.Find("curl_global_init", api.curl_global_init, error);
    found = found && curl.Find("curl_multi_init", api.curl_multi_init, error);
    found = found && curl.Find("curl_multi_wakeup", api.curl_multi_wakeup, error);
    found = found && curl.Find("curl_multi_remove_handle", api.curl_multi_remove_handle, error);
    found = found && curl.Find("curl_easy_cleanup", api.curl_easy_cleanup, error);
    found = found && curl.Find("curl_multi_cleanup", api.curl_multi_cleanup, error);
    found = found && curl.Find("curl_multi_perform", api.curl_multi_perform, error);
    found = found && curl.Find("curl_multi_info_read", api.curl_multi_info_read, error);
    found = found && curl.Find("curl_multi_poll", api.curl_multi_poll, error);
    found = found && curl.Find("curl_easy_init", api.curl_easy_init, error);
    found = found && curl.Find("curl_easy_setopt", api.curl_easy_setopt, error);
    found = found && curl.Find("curl_multi_add_handle", api.curl_multi_add_handle, error);
    found = found && curl.Find("curl_easy_getinfo", api.curl_easy_getinfo, error);
    found = found && curl.Find("curl_easy_strerror", api.curl_easy_strerror, error);
    if (!found) return;
    g_curl = api;
    loaded = g_curl.curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!loaded) error = "its global set-up failed";
  });
  error = failure;
  return loaded;
}

// One request from asking to callback. It keeps its address on the heap while its unique_ptr moves
// between queues, and libcurl depends on that: it holds plain pointers to the Job and to
// errorBuffer until the handle is cleaned up.
struct Job {
  Completion done;
  Response response;
  RequestOptions options;
  std::string path;      // Download only
  std::string tempPath;  // the part being written, beside `path`
  int fd = -1;
  std::size_t received = 0;
  bool tooLarge = false;
  std::string writeError;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  CURL* easy = nullptr;

  bool IsDownload() const { return !path.empty(); }

  // Takes `size` more body bytes; false stops the transfer.
  bool Accept(const char* data, std::size_t size) {
    // The length announced by a chunked body is never known up front: count what comes.
    if (received + size > options.maxBytes) {
      // The whole chunk is refused: with maxBytes 10 and 8 received, 3 more make 11 and stop the
      // transfer, while 2 more make exactly 10 and pass.
      tooLarge = true;
      return false;
    }
    received += size;
    if (!IsDownload()) {
      response.body.append(data, size);
      return true;
    }
    // write may take less than it was given: of 16384 bytes it might take 10000, and the loop goes
    // round again for the other 6384. An interrupting signal only means another try.
    while (size > 0) {
      ssize_t n = ::write(fd, data, size);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        writeError = fmt::format("cannot write \"{}\": {}", tempPath, std::strerror(errno));
        return false;
      }
      data += n;
      size -= static_cast<std::size_t>(n);
    }
    return true;
  }

  void CloseFile() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }

  // A non-empty tempPath means there is a file on disk to remove, so it is cleared once the file
  // is gone or renamed.
  void DiscardFile() {
    CloseFile();
    if (!tempPath.empty()) ::unlink(tempPath.c_str());
    tempPath.clear();
  }

  // Puts the finished part under its final name, durably: the data reach the disk before the
  // name does, so a crash leaves the old file or the new one, never a torn one.
  void CommitFile() {
    if (::fsync(fd) != 0) {
      response.error = fmt::format("cannot flush \"{}\": {}", tempPath, std::strerror(errno));
      DiscardFile();
      return;
    }
    CloseFile();
    if (std::rename(tempPath.c_str(), path.c_str()) != 0) {
      response.error = fmt::format("cannot rename \"{}\" to \"{}\": {}", tempPath, path, std::strerror(errno));
      DiscardFile();
      return;
    }
    tempPath.clear();
    // A rename is a change to the folder, so the folder is flushed as well. A bare name such as
    // "a.bin" has no parent part and stands in the current folder. The file is already in place,
    // so a failure here is not reported.
    std::string folder = std::filesystem::path(path).parent_path().string();
    int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
      ::fsync(dir);
      ::close(dir);
    }
  }
};

// Returning 0 for a chunk that is not empty makes libcurl abort with a general write error; Finish
// puts the real reason in its place.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  return static_cast<Job*>(user)->Accept(data, size * count) ? size * count : 0;
}

}  // namespace

struct HttpClient::Worker {
  CURLM* multi = nullptr;
  std::string loadError;                     // why libcurl could not be loaded; empty when it was
  std::mutex mutex;                          // guards the three fields below
  std::vector<std::unique_ptr<Job>> incoming;
  std::vector<std::unique_ptr<Job>> finished;
  bool stop = false;
  std::vector<std::unique_ptr<Job>> running;  // the worker thread's own
  std::thread thread;

  // The thread starts last, when `multi` is set. Without libcurl there is neither, and a null
  // `multi` tells Submit and the destructor so.
  Worker() {
    if (!LoadCurl(loadError)) {
      if (loadError.empty()) loadError = "unknown reason";
      return;
    }
    multi = Curl().curl_multi_init();
    thread = std::thread([this] { Run(); });
  }

  ~Worker() {
    if (!multi) return;
    {
      std::lock_guard lock(mutex);
      stop = true;
    }
    Curl().curl_multi_wakeup(multi);
    thread.join();
    // The worker has ended, so its list may be touched from here. Jobs still in `incoming` have no
    // handle or file yet and those in `finished` have given theirs up, which leaves these. Each
    // handle leaves `multi` before it is freed, and `multi` goes last.
    for (auto& job : running) {
      Curl().curl_multi_remove_handle(multi, job->easy);
      Curl().curl_easy_cleanup(job->easy);
      job->DiscardFile();
    }
    Curl().curl_multi_cleanup(multi);
  }

  void Submit(std::unique_ptr<Job> job) {
    if (!multi) {
      // The failure takes the usual way through `finished`, so the callback still comes from Poll
      // and not from inside Get or Download.
      job->response.error = "libcurl cannot be loaded: " + loadError;
      Done(std::move(job));
      return;
    }
    {
      std::lock_guard lock(mutex);
      incoming.push_back(std::move(job));
    }
    // A wakeup sent while the worker is not waiting makes its next curl_multi_poll return at once,
    // so a job added just after the swap in Run does not sit there for a second.
    Curl().curl_multi_wakeup(multi);
  }

  void Run() {
    for (;;) {
      std::vector<std::unique_ptr<Job>> added;
      {
        // The lock is held for the swap alone, so the owner's thread does not wait for the network
        // or the disk. Done takes the same mutex, which is not recursive, so Start and Finish must
        // run without it.
        std::lock_guard lock(mutex);
        if (stop) return;
        added.swap(incoming);
      }
      for (auto& job : added) Start(std::move(job));
      int active = 0;
      Curl().curl_multi_perform(multi, &active);
      int left = 0;
      while (CURLMsg* msg = Curl().curl_multi_info_read(multi, &left))
        if (msg->msg == CURLMSG_DONE) Finish(msg->easy_handle, msg->data.result);
      Curl().curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
  }

  void Start(std::unique_ptr<Job> job) {
    if (job->IsDownload()) {
      job->tempPath = job->path + ".part-XXXXXX";
      job->fd = ::mkstemp(job->tempPath.data());
      if (job->fd < 0) {
        job->response.error = fmt::format("cannot create a file beside \"{}\": {}", job->path, std::strerror(errno));
        job->tempPath.clear();
        Done(std::move(job));
        return;
      }
    }
    CURL* easy = Curl().curl_easy_init();
    job->easy = easy;
    const RequestOptions& o = job->options;
    Curl().curl_easy_setopt(easy, CURLOPT_URL, job->response.url.c_str());
    // Only the web: neither the address nor a redirect may reach file:// or any other scheme.
    Curl().curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    Curl().curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    Curl().curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    Curl().curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    Curl().curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    // libcurl may otherwise use signals to time out name lookups, which does not go together with
    // several threads.
    Curl().curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    Curl().curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(o.timeout.count()));
    Curl().curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(o.connectTimeout.count()));
    Curl().curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, o.stallBytesPerSecond);
    // 0 would switch the stall check off, so one second is the least.
    Curl().curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, std::max(1L, o.stallSeconds));
    // Refuses an announced length early; a chunked body is counted in WriteBody.
    Curl().curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxBytes));
    Curl().curl_easy_setopt(easy, CURLOPT_USERAGENT, "grapple");
    Curl().curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
    Curl().curl_easy_setopt(easy, CURLOPT_WRITEDATA, job.get());
    Curl().curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, job->errorBuffer);
    Curl().curl_easy_setopt(easy, CURLOPT_PRIVATE, job.get());
    Curl().curl_multi_add_handle(multi, easy);
    running.push_back(std::move(job));
  }

  void Finish(CURL* easy, CURLcode code) {
    auto it = std::find_if(running.begin(), running.end(), [&](const auto& j) { return j->easy == easy; });
    std::unique_ptr<Job> job = std::move(*it);
    running.erase(it);
    Curl().curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &job->response.status);
    Curl().curl_multi_remove_handle(multi, easy);
    Curl().curl_easy_cleanup(easy);
    job->easy = nullptr;

    Response& r = job->response;
    // The Job's own reasons come first, because libcurl knows a refused chunk only as a write
    // error. The status check at the end is for what FAILONERROR lets through, such as a 304.
    if (job->tooLarge)
      r.error = fmt::format("the body is larger than {} bytes", job->options.maxBytes);
    else if (!job->writeError.empty())
      r.error = job->writeError;
    else if (code != CURLE_OK)
      r.error = job->errorBuffer[0] ? job->errorBuffer : Curl().curl_easy_strerror(code);
    else if (r.status < 200 || r.status >= 300)
      r.error = fmt::format("HTTP status {}", r.status);

    if (job->IsDownload()) {
      if (r.ok())
        job->CommitFile();
      else
        job->DiscardFile();
    }
    // CommitFile may have set the error as well. A failed Get hands over no part of a body.
    if (!r.ok()) r.body.clear();
    Done(std::move(job));
  }

  void Done(std::unique_ptr<Job> job) {
    std::lock_guard lock(mutex);
    finished.push_back(std::move(job));
  }
};

HttpClient::HttpClient() = default;

// Started by the first request, so a client that never asks for anything never loads libcurl.
HttpClient::Worker& HttpClient::Started() {
  if (!m_worker) m_worker = std::make_unique<Worker>();
  return *m_worker;
}

HttpClient::~HttpClient() = default;

void HttpClient::Get(std::string url, const RequestOptions& options, Completion done) {
  auto job = std::make_unique<Job>();
  job->response.url = std::move(url);
  job->options = options;
  job->done = std::move(done);
  ++m_pending;
  Started().Submit(std::move(job));
}

void HttpClient::Download(std::string url, std::string path, const RequestOptions& options, Completion done) {
  auto job = std::make_unique<Job>();
  job->response.url = std::move(url);
  job->path = std::move(path);
  job->options = options;
  job->done = std::move(done);
  ++m_pending;
  Started().Submit(std::move(job));
}

// Swaps the queue out under the lock and runs the callbacks without it, so they may call Get or
// Download; what they ask for is left for a later Poll. With 3 pending and 2 finished, the count
// is 1 when the first callback runs, and a request made there brings it to 2.
int HttpClient::Poll() {
  if (!m_worker) return 0;
  std::vector<std::unique_ptr<Job>> ready;
  {
    std::lock_guard lock(m_worker->mutex);
    ready.swap(m_worker->finished);
  }
  // A callback may ask for more: count these first.
  m_pending -= static_cast<int>(ready.size());
  for (auto& job : ready)
    if (job->done) job->done(job->response);
  return static_cast<int>(ready.size());
}

int HttpClient::Pending() const {
  return m_pending;
}

}  // namespace eng::net
