/*
 * Turns recorded pointer events from JSON lines into ReplayEvent values and plays them back by
 * time. A line goes through ParseReplayLine, which gives either an event or an error text, and
 * FormatReplayLine is its inverse. LoadReplay does this for a whole file, logging what it cannot
 * read, and its events go to a ReplayPlayer that hands them out as the clock passed to Deliver
 * advances.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/app/replay.h"
#include "engine/core/log.h"

namespace {

using Kind = eng::ReplayEvent::Kind;

TEST(Replay, ParsesEveryEventKind) {
  struct Case {
    const char* line;
    eng::ReplayEvent expected;
  };
  // The third expected value is true when the line gives wx and wy instead of x and y. A click
  // carries a path, and its coordinates stay 0.
  const Case cases[] = {
      {R"({"t": 0.5, "type": "down", "x": 270, "y": 480})", {0.5, Kind::Down, false, 270, 480, ""}},
      {R"({"t": 1, "type": "move", "wx": 1.5, "wy": -2})", {1, Kind::Move, true, 1.5f, -2, ""}},
      {R"({"t": 2, "type": "up", "x": 3, "y": 4})", {2, Kind::Up, false, 3, 4, ""}},
      {R"({"t": 3, "type": "click", "path": "Canvas/Home/BtnPlay"})", {3, Kind::Click, false, 0, 0, "Canvas/Home/BtnPlay"}},
  };
  for (const Case& c : cases) {
    std::string error;
    auto e = eng::ParseReplayLine(c.line, error);
    ASSERT_TRUE(e) << c.line << ": " << error;
    EXPECT_EQ(*e, c.expected) << c.line;
    // The round trip compares events, not text, so the formatted line may differ from the authored
    // one.
    auto again = eng::ParseReplayLine(eng::FormatReplayLine(*e), error);
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, *e) << "format and parse must round trip";
  }
}

TEST(Replay, RejectsMalformedLines) {
  // The two lines with 1e39 are valid JSON and fit a double, but exceed a float's largest value,
  // about 3.4e38.
  const char* bad[] = {
      "not json", "[1, 2]", R"({"type": "down", "x": 1, "y": 2})", R"({"t": -1, "type": "down", "x": 1, "y": 2})",
      R"({"t": 1, "type": "tap", "x": 1, "y": 2})", R"({"t": 1, "type": "down", "x": 1})",
      R"({"t": 1, "type": "click"})", R"({"t": "1", "type": "up", "x": 1, "y": 2})",
      R"({"t": 1, "type": "down", "x": 1e39, "y": 2})", R"({"t": 1, "type": "move", "wx": 0, "wy": -1e39})",
  };
  for (const char* line : bad) {
    std::string error;
    EXPECT_FALSE(eng::ParseReplayLine(line, error)) << line;
    EXPECT_FALSE(error.empty()) << line;
  }
}

TEST(Replay, FileSkipsBadLinesWithTheirNumberAndDeliversInTimeOrder) {
  auto path = std::filesystem::temp_directory_path() / "grapple_replay_test.jsonl";
  {
    // The inner scope closes the stream, so the file is complete before LoadReplay reads it.
    std::ofstream out(path);
    out << R"({"t": 0.2, "type": "up", "x": 1, "y": 1})" << "\n\n"
        << "garbage\n"
        << R"({"t": 0.1, "type": "down", "x": 1, "y": 1})" << "\n";
  }
  eng::LogCapture log;
  std::optional<std::vector<eng::ReplayEvent>> events = eng::LoadReplay(path.string());
  std::filesystem::remove(path);
  ASSERT_TRUE(events);
  eng::ReplayPlayer player(std::move(*events));
  ASSERT_EQ(log.Count(eng::LogLevel::Error), 1);
  EXPECT_NE(log.Lines()[0].text.find(":3: not a JSON object"), std::string::npos) << log.Lines()[0].text;

  std::vector<Kind> seen;
  auto take = [&](const eng::ReplayEvent& e) { seen.push_back(e.kind); };
  player.Deliver(0.05, take);
  EXPECT_TRUE(seen.empty());
  // An event is due when the time equals its own, so 0.1 delivers Down. The later call brings only
  // Up, not Down again.
  player.Deliver(0.1, take);
  EXPECT_EQ(seen, std::vector<Kind>{Kind::Down});
  player.Deliver(1.0, take);
  EXPECT_EQ(seen, (std::vector<Kind>{Kind::Down, Kind::Up}));
  EXPECT_TRUE(player.Done());
}

}  // namespace
