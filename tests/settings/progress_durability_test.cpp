// A game killed at random moments while it writes progress: every write it was told had been
// stored is there after a restart, and the file stays sound. GRAPPLE_KILL_ROUNDS sets the number
// of kills (default 1000).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/key_value_store.h"
#include "game/settings/section_settings.h"
#include "store/integrity_check.h"
#include "store/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using eng::KeyValueStore;
using game::HatType;
using game::SectionSettings;

// The progress a player's writes build up, as the settings read it back.
struct Progress {
  int lastLevel = 1;
  std::vector<int> unlockedByVideo;
  bool sound = true;
  HatType hat = HatType::Normal;

  bool operator==(const Progress&) const = default;

  // Write number `n` of the endless sequence the writer plays: each kind of progress in turn.
  void Apply(int64_t n) {
    switch (n % 4) {
      case 0: lastLevel = 1 + static_cast<int>(n / 4 % 100); break;
      case 1:
        unlockedByVideo.clear();
        for (int i = 0; i <= n % 7; ++i) unlockedByVideo.push_back(static_cast<int>((n + i * 13) % 100) + 1);
        break;
      case 2: sound = n / 4 % 2 == 0; break;
      case 3: hat = static_cast<HatType>(n / 4 % 12); break;
    }
  }
  static Progress Read() {
    return {SectionSettings::LastLevel(), SectionSettings::GetListLevelUnlockByAds(), SectionSettings::SoundEnable(),
            SectionSettings::CurrentHatActive()};
  }
};

void StoreWrite(Progress& p, int64_t n) {
  p.Apply(n);
  switch (n % 4) {
    case 0: SectionSettings::SetLastLevel(p.lastLevel); break;
    case 1: SectionSettings::SetListLevelUnlockByAds(p.unlockedByVideo); break;
    case 2: SectionSettings::SetSoundEnable(p.sound); break;
    case 3: SectionSettings::SetCurrentHatActive(p.hat); break;
  }
}

// Runs in the forked child: writes progress from write `next` on until killed, reporting the
// number of each write that returned without an error.
[[noreturn]] void WriteUntilKilled(const fs::path& file, Progress progress, int64_t next, int reportFd) {
  eng::LogCapture log;
  if (!KeyValueStore::Open(file)) _exit(1);
  for (int64_t n = next;; ++n) {
    StoreWrite(progress, n);
    if (log.Count(eng::LogLevel::Error) > 0) _exit(2);
    if (write(reportFd, &n, sizeof n) != sizeof n) _exit(3);
  }
}

int Rounds() {
  const char* text = std::getenv("GRAPPLE_KILL_ROUNDS");
  const int rounds = text ? std::atoi(text) : 0;
  return rounds > 0 ? rounds : 1000;
}

TEST(ProgressDurability, KilledWhileWritingProgressKeepsEveryAcknowledgedWrite) {
  const int rounds = Rounds();
  test::TempFolder folder;
  const fs::path file = folder.Path() / "prefs.sqlite";
  std::mt19937 random(20261225);
  std::uniform_int_distribution<int> killAfter(0, 20000);  // microseconds after the first write
  Progress stored;        // what every acknowledged write so far adds up to
  int64_t next = 0;       // the next write of the sequence
  int64_t acknowledged = 0, landedUnreported = 0;

  KeyValueStore::Close();  // the child must not inherit a connection to the file
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE(round);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      WriteUntilKilled(file, stored, next, fds[1]);
    }
    close(fds[1]);
    // The kill must land while the child is writing: wait for its first report.
    int64_t last = -1;
    const bool started = read(fds[0], &last, sizeof last) == sizeof last;
    if (started) std::this_thread::sleep_for(std::chrono::microseconds(killAfter(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(started) << "the writer stopped before its first write, status " << status;
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped by itself, status " << status;
    for (int64_t n; read(fds[0], &n, sizeof n) == sizeof n;) last = n;
    close(fds[0]);

    for (int64_t n = next; n <= last; ++n) stored.Apply(n);
    acknowledged += last - next + 1;
    next = last + 1;
    ASSERT_EQ(test::IntegrityCheck(file), "ok");
    eng::LogCapture log;
    ASSERT_TRUE(KeyValueStore::Open(file));
    const Progress read = Progress::Read();
    KeyValueStore::Close();
    ASSERT_EQ(log.Count(eng::LogLevel::Error), 0) << log.Lines()[0].text;
    // Only the write under way at the kill may have landed unreported.
    Progress withNext = stored;
    withNext.Apply(next);
    if (read == withNext && !(read == stored)) {
      stored = withNext;
      ++next;
      ++landedUnreported;
    }
    ASSERT_TRUE(read == stored) << "an acknowledged write is lost: expected level " << stored.lastLevel << ", read "
                                << read.lastLevel;
  }
  std::cout << rounds << " kills during progress writes: " << acknowledged << " acknowledged writes, 0 lost, "
            << landedUnreported << " in flight at the kill landed; integrity_check ok after every kill\n";
}

}  // namespace
