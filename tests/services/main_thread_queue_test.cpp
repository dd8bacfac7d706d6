// Also built alone under ThreadSanitizer (test_main_thread_queue_tsan): it must stand without the
// engine.
#include "game/services/main_thread_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

TEST(MainThreadQueue, DrainRunsOldestFirstIncludingActionsAddedWhileDraining) {
  game::MainThreadQueue queue;
  std::vector<int> ran;
  queue.Enqueue([&] {
    ran.push_back(1);
    queue.Enqueue([&] { ran.push_back(3); });
  });
  queue.Enqueue([&] { ran.push_back(2); });
  queue.Drain();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(queue.Empty());
}

TEST(MainThreadQueue, DrainWhileAsksBeforeEachActionOnlyWhileSomethingWaitsAndKeepsTheRestInOrder) {
  game::MainThreadQueue queue;
  int asked = 0;
  bool ready = false;
  queue.DrainWhile([&] { return ++asked, ready; });
  EXPECT_EQ(asked, 0) << "an empty queue asks nothing";
  std::vector<int> ran;
  for (int i = 0; i < 3; ++i) queue.Enqueue([&ran, i] { ran.push_back(i); });
  queue.DrainWhile([&] { return ++asked, ready; });
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(ran.empty());
  ready = true;
  queue.DrainWhile([&] { return ++asked, ready; });
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(asked, 4);
}

// Notices from several threads while the main thread drains: each action runs exactly once, on
// the draining thread, and each sender's actions keep their order.
TEST(MainThreadQueue, SendersOnOtherThreadsWhileTheMainThreadDrainsLoseAndReorderNothing) {
  constexpr int kSenders = 4;
  constexpr int kEach = 5000;
  game::MainThreadQueue queue;
  std::vector<std::vector<int>> received(kSenders);  // touched only by the draining thread
  const std::thread::id mainThread = std::this_thread::get_id();
  std::atomic<int> offMain{0};
  std::atomic<int> sendersDone{0};
  std::vector<std::thread> senders;
  for (int s = 0; s < kSenders; ++s)
    senders.emplace_back([&, s] {
      for (int i = 0; i < kEach; ++i)
        queue.Enqueue([&, s, i] {
          if (std::this_thread::get_id() != mainThread) ++offMain;
          received[s].push_back(i);
        });
      ++sendersDone;
    });
  while (sendersDone < kSenders) queue.Drain();
  for (std::thread& t : senders) t.join();
  queue.Drain();
  EXPECT_EQ(offMain, 0);
  for (int s = 0; s < kSenders; ++s) {
    ASSERT_EQ(received[s].size(), static_cast<size_t>(kEach));
    for (int i = 0; i < kEach; ++i) ASSERT_EQ(received[s][i], i);
  }
}

}  // namespace
