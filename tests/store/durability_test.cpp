// A writer killed at random moments must leave a sound file holding every write it had been told
// was committed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/key_value_store.h"
#include "store/integrity_check.h"
#include "store/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using eng::KeyValueStore;

std::string Key(int round, int i) {
  return std::string("r").append(std::to_string(round)).append("/").append(std::to_string(i));
}

// Runs in the forked child: writes until killed, reporting each write that returned.
[[noreturn]] void WriteUntilKilled(const fs::path& file, int round, int reportFd) {
  eng::LogCapture quiet;
  if (!KeyValueStore::Open(file)) _exit(1);
  for (std::int32_t i = 0;; ++i) {
    if (!KeyValueStore::SetInt(Key(round, i), i)) _exit(2);
    if (write(reportFd, &i, sizeof i) != sizeof i) _exit(3);
  }
}

TEST(KeyValueStoreDurability, KilledWriterKeepsEveryAcknowledgedWrite) {
  constexpr int kRounds = 50;
  test::TempFolder folder;
  fs::path file = folder.Path() / "prefs.sqlite";
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> killAfter(0, 20000);  // microseconds
  std::vector<int> acknowledged;  // per round, the number of writes reported

  KeyValueStore::Close();  // the child must not inherit a connection to the file
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      WriteUntilKilled(file, round, fds[1]);
    }
    close(fds[1]);
    // Waiting for the first report makes sure the kill lands while the child is writing.
    std::int32_t last = -1;
    bool started = read(fds[0], &last, sizeof last) == sizeof last;
    if (started) std::this_thread::sleep_for(std::chrono::microseconds(killAfter(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(started) << "the writer stopped before its first write, status " << status;
    for (std::int32_t i; read(fds[0], &i, sizeof i) == sizeof i;) last = i;
    close(fds[0]);
    acknowledged.push_back(last + 1);

    ASSERT_EQ(test::IntegrityCheck(file), "ok");
    ASSERT_TRUE(KeyValueStore::Open(file));
    for (int r = 0; r <= round; ++r)
      for (int i = 0; i < acknowledged[r]; ++i)
        ASSERT_EQ(KeyValueStore::GetInt(Key(r, i), -1), i) << Key(r, i);
    // Only the write under way at the kill may have landed unreported.
    EXPECT_FALSE(KeyValueStore::HasKey(Key(round, acknowledged[round] + 1)));
    KeyValueStore::Close();
  }
}

}  // namespace
