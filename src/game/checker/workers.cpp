/*
 * Runs items on forked worker processes that draw their item numbers from one counter in shared
 * memory, and gathers the text results through one pipe per worker. A result travels as a header
 * and its bytes, waits in that worker's buffer until it is whole, and is then stored by item
 * index. Since results arrive in any order, the parent hands on the unbroken run from the first
 * item and holds back the rest. Once the pipes have ended it reaps the children and hands on what
 * is left, with nullopt for missing results.
 */
#include "game/checker/workers.h"

#include <poll.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <new>
#include <vector>

#include "engine/content/resources.h"
#include "engine/core/log.h"

namespace game {
namespace {

// A result on the pipe: the item index and the length (native 32-bit words), then the text.
struct Header {
  int32_t index;
  uint32_t length;
};

// A pipe may take just part of the data in one write, so the loop goes on from where the last
// write stopped and retries an interrupted one.
bool WriteAll(int fd, const void* data, size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// A worker takes the next item not yet taken until none is left (levels take very different
// times), and exits without running the parent's exit work.
[[noreturn]] void RunWorker(int fd, std::atomic<int>& next, int count, const std::function<std::string(int)>& task) {
  int status = 0;
  // The atomic increment gives an index to one worker alone. The counter may run past `count`:
  // with 3 items and 2 workers it ends at 5, as each worker draws one number too many before it
  // stops.
  for (int i = next++; i < count && status == 0; i = next++) {
    const std::string text = task(i);
    const Header header{i, static_cast<uint32_t>(text.size())};
    if (!WriteAll(fd, &header, sizeof header) || !WriteAll(fd, text.data(), text.size())) status = 1;
  }
  ::close(fd);
  // _exit does not flush stdio buffers, so text the task printed would be lost without this.
  std::fflush(nullptr);
  ::_exit(status);
}

struct Worker {
  pid_t pid = -1;
  int fd = -1;
  std::string buffer;
};

// Takes every whole result out of `buffer`.
void TakeResults(std::string& buffer, std::vector<std::optional<std::string>>& results, std::vector<bool>& in) {
  // A partial result stays for the next read: a 5-byte text needs 8 + 5 = 13 bytes, so with 10 in
  // the buffer nothing is taken yet.
  while (buffer.size() >= sizeof(Header)) {
    Header header;
    std::memcpy(&header, buffer.data(), sizeof header);
    if (buffer.size() < sizeof header + header.length) return;
    if (header.index >= 0 && static_cast<size_t>(header.index) < results.size()) {
      results[static_cast<size_t>(header.index)] = buffer.substr(sizeof header, header.length);
      in[static_cast<size_t>(header.index)] = true;
    }
    buffer.erase(0, sizeof header + header.length);
  }
}

}  // namespace

void RunInWorkers(int count, int workers, const std::function<std::string(int)>& task,
                  const std::function<void(int, const std::optional<std::string>&)>& done) {
  // With 3 items and 8 workers, 3 are started; with no items the inline path below runs zero
  // times.
  if (workers > count) workers = count;
  if (workers <= 1) {
    for (int i = 0; i < count; ++i) done(i, task(i));
    return;
  }
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);  // a child must not write the parent's buffered output again
  // The next item to take, shared by the workers.
  void* shared = ::mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared == MAP_FAILED) {
    eng::Log::Error(std::string("workers: cannot share memory: ") + std::strerror(errno) + "; running in one process");
    for (int i = 0; i < count; ++i) done(i, task(i));
    return;
  }
  // The counter must live in the shared mapping: in ordinary memory each child would count on a
  // copy of its own and repeat the items.
  std::atomic<int>& next = *new (shared) std::atomic<int>(0);
  std::vector<Worker> pool(static_cast<size_t>(workers));
  for (int w = 0; w < workers; ++w) {
    int fds[2];
    if (::pipe(fds) != 0) {
      eng::Log::Error(std::string("workers: cannot make a pipe: ") + std::strerror(errno));
      break;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(fds[0]);
      // The child drops the read ends inherited from earlier forks. The write ends need no such
      // care, as the parent closes each one before the next fork.
      for (int earlier = 0; earlier < w; ++earlier) ::close(pool[static_cast<size_t>(earlier)].fd);
      RunWorker(fds[1], next, count, task);
    }
    ::close(fds[1]);
    if (pid < 0) {
      eng::Log::Error(std::string("workers: cannot start a worker: ") + std::strerror(errno));
      ::close(fds[0]);
      break;
    }
    pool[static_cast<size_t>(w)] = {pid, fds[0], {}};
  }

  std::vector<std::optional<std::string>> results(static_cast<size_t>(count));
  std::vector<bool> in(static_cast<size_t>(count), false);
  int handed = 0;
  // With items 0, 1 and 3 in, this hands on 0 and 1; item 3 waits for 2.
  auto handOn = [&] {
    for (; handed < count && in[static_cast<size_t>(handed)]; ++handed) done(handed, results[static_cast<size_t>(handed)]);
  };
  for (;;) {
    std::vector<pollfd> open;
    for (const Worker& worker : pool)
      if (worker.fd >= 0) open.push_back({worker.fd, POLLIN, 0});
    if (open.empty()) break;
    if (::poll(open.data(), open.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (const pollfd& p : open) {
      // A hang-up counts as well as data, since the read that then returns 0 is what closes the
      // pipe below.
      if (!p.revents) continue;
      Worker& worker = *std::find_if(pool.begin(), pool.end(), [&](const Worker& w) { return w.fd == p.fd; });
      char chunk[65536];
      const ssize_t n = ::read(worker.fd, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        ::close(worker.fd);
        worker.fd = -1;
        continue;
      }
      worker.buffer.append(chunk, static_cast<size_t>(n));
      TakeResults(worker.buffer, results, in);
    }
    handOn();
  }
  for (const Worker& worker : pool)
    if (worker.pid > 0) ::waitpid(worker.pid, nullptr, 0);
  ::munmap(shared, sizeof(std::atomic<int>));
  // Whatever no worker sent (taken by a worker that died, or left when none could start) is missing.
  for (size_t i = 0; i < in.size(); ++i) in[i] = true;
  handOn();
}

KeepAssetsLoaded::KeepAssetsLoaded() { eng::Resources::KeepUnusedAssets(true); }
KeepAssetsLoaded::~KeepAssetsLoaded() { eng::Resources::KeepUnusedAssets(false); }

}  // namespace game
