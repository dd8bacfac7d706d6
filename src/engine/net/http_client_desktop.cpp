#include "engine/net/http_client.h"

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

namespace eng::net {
namespace {

// libcurl asks for it once per process, before any transfer.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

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
      tooLarge = true;
      return false;
    }
    received += size;
    if (!IsDownload()) {
      response.body.append(data, size);
      return true;
    }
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
    std::string folder = std::filesystem::path(path).parent_path().string();
    int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
      ::fsync(dir);
      ::close(dir);
    }
  }
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  return static_cast<Job*>(user)->Accept(data, size * count) ? size * count : 0;
}

}  // namespace

struct HttpClient::Worker {
  CURLM* multi = nullptr;
  std::mutex mutex;                          // guards the three fields below
  std::vector<std::unique_ptr<Job>> incoming;
  std::vector<std::unique_ptr<Job>> finished;
  bool stop = false;
  std::vector<std::unique_ptr<Job>> running;  // the worker thread's own
  std::thread thread;

  Worker() {
    GlobalInit();
    multi = curl_multi_init();
    thread = std::thread([this] { Run(); });
  }

  ~Worker() {
    {
      std::lock_guard lock(mutex);
      stop = true;
    }
    curl_multi_wakeup(multi);
    thread.join();
    for (auto& job : running) {
      curl_multi_remove_handle(multi, job->easy);
      curl_easy_cleanup(job->easy);
      job->DiscardFile();
    }
    curl_multi_cleanup(multi);
  }

  void Submit(std::unique_ptr<Job> job) {
    {
      std::lock_guard lock(mutex);
      incoming.push_back(std::move(job));
    }
    curl_multi_wakeup(multi);
  }

  void Run() {
    for (;;) {
      std::vector<std::unique_ptr<Job>> added;
      {
        std::lock_guard lock(mutex);
        if (stop) return;
        added.swap(incoming);
      }
      for (auto& job : added) Start(std::move(job));
      int active = 0;
      curl_multi_perform(multi, &active);
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi, &left))
        if (msg->msg == CURLMSG_DONE) Finish(msg->easy_handle, msg->data.result);
      curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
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
    CURL* easy = curl_easy_init();
    job->easy = easy;
    const RequestOptions& o = job->options;
    curl_easy_setopt(easy, CURLOPT_URL, job->response.url.c_str());
    // Only the web: neither the address nor a redirect may reach file:// or any other scheme.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(o.timeout.count()));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(o.connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, o.stallBytesPerSecond);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, std::max(1L, o.stallSeconds));
    // Refuses an announced length early; a chunked body is counted in WriteBody.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxBytes));
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "grapple");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, job.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, job->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, job.get());
    curl_multi_add_handle(multi, easy);
    running.push_back(std::move(job));
  }

  void Finish(CURL* easy, CURLcode code) {
    auto it = std::find_if(running.begin(), running.end(), [&](const auto& j) { return j->easy == easy; });
    std::unique_ptr<Job> job = std::move(*it);
    running.erase(it);
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &job->response.status);
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    job->easy = nullptr;

    Response& r = job->response;
    if (job->tooLarge)
      r.error = fmt::format("the body is larger than {} bytes", job->options.maxBytes);
    else if (!job->writeError.empty())
      r.error = job->writeError;
    else if (code != CURLE_OK)
      r.error = job->errorBuffer[0] ? job->errorBuffer : curl_easy_strerror(code);
    else if (r.status < 200 || r.status >= 300)
      r.error = fmt::format("HTTP status {}", r.status);

    if (job->IsDownload()) {
      if (r.ok())
        job->CommitFile();
      else
        job->DiscardFile();
    }
    if (!r.ok()) r.body.clear();
    Done(std::move(job));
  }

  void Done(std::unique_ptr<Job> job) {
    std::lock_guard lock(mutex);
    finished.push_back(std::move(job));
  }
};

HttpClient::HttpClient() : m_worker(std::make_unique<Worker>()) {}

HttpClient::~HttpClient() = default;

void HttpClient::Get(std::string url, const RequestOptions& options, Completion done) {
  auto job = std::make_unique<Job>();
  job->response.url = std::move(url);
  job->options = options;
  job->done = std::move(done);
  ++m_pending;
  m_worker->Submit(std::move(job));
}

void HttpClient::Download(std::string url, std::string path, const RequestOptions& options, Completion done) {
  auto job = std::make_unique<Job>();
  job->response.url = std::move(url);
  job->path = std::move(path);
  job->options = options;
  job->done = std::move(done);
  ++m_pending;
  m_worker->Submit(std::move(job));
}

int HttpClient::Poll() {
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
