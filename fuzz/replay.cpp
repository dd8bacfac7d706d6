// The input is a replay file, read through the file reader. The events come out in time order,
// and each one written as a line reads back as the same event.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "check.h"
#include "engine/app/replay.h"
#include "engine/core/log.h"

namespace {

// The reader takes a path: the input lives in a memory file reached through /proc.
std::string MemoryFile(const std::uint8_t* data, std::size_t size) {
  static const int fd = memfd_create("replay", 0);
  FUZZ_CHECK(fd >= 0);
  FUZZ_CHECK(ftruncate(fd, 0) == 0);
  FUZZ_CHECK(pwrite(fd, data, size, 0) == static_cast<ssize_t>(size));
  return "/proc/self/fd/" + std::to_string(fd);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  eng::LogCapture quiet;
  std::optional<std::vector<eng::ReplayEvent>> loaded = eng::LoadReplay(MemoryFile(data, size));
  FUZZ_CHECK(loaded);  // the file is always there to read
  const std::vector<eng::ReplayEvent>& events = *loaded;
  FUZZ_CHECK(std::is_sorted(events.begin(), events.end(),
                            [](const eng::ReplayEvent& a, const eng::ReplayEvent& b) { return a.t < b.t; }));
  std::string error;
  for (const eng::ReplayEvent& event : events) {
    std::optional<eng::ReplayEvent> again = eng::ParseReplayLine(eng::FormatReplayLine(event), error);
    FUZZ_CHECK(again && *again == event);
  }
  size_t delivered = 0;
  eng::ReplayPlayer player(events);
  player.Deliver(events.empty() ? 0 : events.back().t, [&](const eng::ReplayEvent&) { ++delivered; });
  FUZZ_CHECK(player.Done() && delivered == events.size());
  return 0;
}
