/*
 * Hands each request to the browser's fetch and turns its end into a queued result. Download makes
 * a Job on the heap, Start passes its bare pointer to the fetch, Ended fills in the response and
 * moves the Job to `finished`, and Poll runs the callback and deletes it. The client owns the
 * Queue and its Jobs hold it weakly, so a fetch that ends after the client is gone can tell.
 */
#include <emscripten/fetch.h>
#include <fmt/format.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <utility>
#include <vector>

#include "engine/net/http_client.h"

// The browser's own fetch: the page's event loop runs the transfers between frames, and their
// ends wait in the queue for Poll like the desktop worker's.
namespace eng::net {
namespace {

struct Job;

struct Queue {
  std::vector<Job*> running;
  std::vector<Job*> finished;
};

// Download fills this by position, so the order of the fields matters. One of three places deletes
// it: Poll after the callback, the Worker's destructor if it had already finished, or Ended when
// the client has gone.
struct Job {
  std::weak_ptr<Queue> owner;  // expired once the client is gone
  Completion done;
  Response response;
  RequestOptions options;
  std::string path;  // Download only
};

}  // namespace

struct HttpClient::Worker {
  std::shared_ptr<Queue> queue = std::make_shared<Queue>();

  // The browser still ends the running ones; their jobs are freed then, and nothing more runs.
  ~Worker() {
    for (Job* job : queue->finished) delete job;
  }

  void Start(Job* job) {
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(job->options.timeout.count());
    attr.userData = job;
    attr.onsuccess = &Worker::Ended;
    attr.onerror = &Worker::Ended;
    queue->running.push_back(job);
    emscripten_fetch(&attr, job->response.url.c_str());
  }

  static void Ended(emscripten_fetch_t* fetch) {
    auto* job = static_cast<Job*>(fetch->userData);
    std::shared_ptr<Queue> owner = job->owner.lock();
    if (!owner) {
      emscripten_fetch_close(fetch);
      delete job;
      return;
    }
    Response& r = job->response;
    r.status = fetch->status;
    const auto size = static_cast<std::size_t>(fetch->numBytes);
    if (r.status == 0)
      r.error = fmt::format("the request failed ({})", fetch->statusText);
    else if (r.status < 200 || r.status >= 300)
      r.error = fmt::format("HTTP status {}", r.status);
    else if (size > job->options.maxBytes)
      r.error = fmt::format("the body is larger than {} bytes", job->options.maxBytes);
    else if (job->path.empty())
      r.body.assign(fetch->data, size);
    else
      r.error = WriteWhole(job->path, fetch->data, size);
    // Closing the fetch frees `data`, so the body has to be copied or written out by now.
    emscripten_fetch_close(fetch);
    std::erase(owner->running, job);
    owner->finished.push_back(job);
  }

  // Writes beside `path` and renames, so `path` never holds a part; the error text, or empty.
  static std::string WriteWhole(const std::string& path, const char* data, std::size_t size) {
    const std::string part = path + ".part";
    {
      std::ofstream out(part, std::ios::binary | std::ios::trunc);
      out.write(data, static_cast<std::streamsize>(size));
      // A file that could not be opened ends up here too, as the stream keeps its failed state.
      // The inner block closes the file before the rename.
      if (!out.flush()) {
        std::remove(part.c_str());
        return fmt::format("cannot write \"{}\"", part);
      }
    }
    std::error_code error;
    std::filesystem::rename(part, path, error);
    if (!error) return {};
    std::remove(part.c_str());
    return fmt::format("cannot write \"{}\": {}", path, error.message());
  }
};

// Made at once, as there is no library to load, so the other methods use m_worker without a check.
HttpClient::HttpClient() : m_worker(std::make_unique<Worker>()) {}

HttpClient::~HttpClient() = default;

void HttpClient::Get(std::string url, const RequestOptions& options, Completion done) {
  // The empty path makes Ended keep the body in the response.
  Download(std::move(url), {}, options, std::move(done));
}

void HttpClient::Download(std::string url, std::string path, const RequestOptions& options, Completion done) {
  auto* job = new Job{m_worker->queue, std::move(done), {}, options, std::move(path)};
  job->response.url = std::move(url);
  ++m_pending;
  m_worker->Start(job);
}

int HttpClient::Poll() {
  std::vector<Job*> ready;
  ready.swap(m_worker->queue->finished);
  m_pending -= static_cast<int>(ready.size());
  for (Job* job : ready) {
    if (job->done) job->done(job->response);
    delete job;
  }
  return static_cast<int>(ready.size());
}

int HttpClient::Pending() const {
  return m_pending;
}

}  // namespace eng::net
