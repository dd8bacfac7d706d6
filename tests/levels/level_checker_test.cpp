// The checker on small levels of its own (no art): it must pass a level whose hint wins, find
// the timing past a trap that goes away, and fail the levels that cannot be won.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "game/checker/level_checker.h"
#include "levels/tiny_levels.h"

namespace {

using tiny::Blocker;
using tiny::Level;
using LevelChecker = tiny::TinyLevels;

// The goal takes over a second to register the win, so the time must lie between 1 and 3 seconds
// even though the first try succeeds.
TEST_F(LevelChecker, PassesALevelWhoseHintWinsAtOnce) {
  WriteLevel(1, Level());
  const game::LevelReport report = game::CheckLevel(1);
  EXPECT_TRUE(report.passed) << report.Line();
  EXPECT_EQ(report.tries, 1);
  EXPECT_GT(report.winSeconds, 1.0f) << "the goal's own delay comes before the win";
  EXPECT_LT(report.winSeconds, 3.0f);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test that
  // leaves the measured time free.
  EXPECT_EQ(report.Line().rfind("Level1: ok (win in ", 0), 0u) << report.Line();
}

// A shot at once meets the blocker and loses, so passing takes more than one try, and the winning
// time includes the wait.
TEST_F(LevelChecker, WaitsForATrapThatGoesAway) {
  WriteLevel(1, Level(true, Blocker(tiny::kGoesAway)));
  const game::LevelReport report = game::CheckLevel(1);
  EXPECT_TRUE(report.passed) << report.Line();
  EXPECT_GT(report.tries, 1);
  EXPECT_GT(report.winSeconds, 2.5f) << "the shot waited for the trap to go";
}

TEST_F(LevelChecker, FailsATrapThatNeverGoesAway) {
  WriteLevel(1, Level(true, Blocker()));
  const game::LevelReport report = game::CheckLevel(1);
  EXPECT_FALSE(report.passed);
  // Steps are counted from 1 in the message, and the name in brackets is the step's target.
  EXPECT_EQ(report.failure, "lost on the way to step 1 (Goal), however long it waits");
}

TEST_F(LevelChecker, FailsAHintWhoseLastStepDoesNotWin) {
  WriteLevel(1, Level(false));
  const game::LevelReport report = game::CheckLevel(1);
  EXPECT_FALSE(report.passed);
  EXPECT_EQ(report.Line(), "Level1: FAILED: the last step does not win");
}

TEST_F(LevelChecker, ReportsEveryLevelInNumberOrderAndFailsOnABrokenOne) {
  // Written out of order on purpose: sorted as text, 10 would come before 2, so the ids must be
  // compared as numbers.
  WriteLevel(10, Level());
  WriteLevel(2, R"({"components": [{"component": "NoSuchThing"}]})");
  WriteLevel(1, Level());
  // Neither of these counts as a level: the first has no number after the prefix, the second is
  // not a .json file.
  Write("Levels/LevelNotes.json", "{}");
  Write("Levels/Level3.txt", "");
  ASSERT_EQ(game::LevelTemplateIds(), (std::vector<int>{1, 2, 10}));

  std::ostringstream out;
  // One broken level is enough for 1. The test below gets 1 with no levels at all, so the value is
  // a status and not a count of failures.
  EXPECT_EQ(game::CheckLevels(out), 1);
  std::istringstream lines(out.str());
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line.rfind("Level1: ok", 0), 0u) << line;
  std::getline(lines, line);
  EXPECT_EQ(line.rfind("Level2: FAILED: load error: content: Levels/Level2.json", 0), 0u) << line;
  std::getline(lines, line);
  EXPECT_EQ(line.rfind("Level10: ok", 0), 0u) << line;
  std::getline(lines, line);
  EXPECT_EQ(line, "3 levels checked: 2 ok, 1 failed");
}

// An empty folder must fail, or a run that found nothing to check would look like a success.
TEST_F(LevelChecker, FailsWhenThereAreNoLevels) {
  std::ostringstream out;
  EXPECT_EQ(game::CheckLevels(out), 1);
  EXPECT_NE(out.str().find("0 levels checked: 0 ok, 0 failed"), std::string::npos) << out.str();
}

}  // namespace
