// The solver on small levels of its own: the shortest win and its replay, a release time that
// waits for a trap, a start that comes late, the timing window of a trap that comes and goes,
// bait among the first shots, a level that cannot be won; and the worker processes the batch
// runs share.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "game/checker/level_solver.h"
#include "game/checker/workers.h"
#include "levels/tiny_levels.h"

namespace {

using tiny::Blocker;
using tiny::Level;
using LevelSolver = tiny::TinyLevels;
using Kind = eng::ReplayEvent::Kind;

TEST_F(LevelSolver, FindsTheOneShotWinAndItsReplay) {
  WriteLevel(1, Level());
  const game::SolveReport report = game::SolveLevel(1);
  ASSERT_TRUE(report.won) << report.Line();
  ASSERT_EQ(report.shots.size(), 1u);
  EXPECT_EQ(report.shots[0].target, "Play/LevelParent/Level1/Goal");
  // Angles are in degrees, with 90 pointing straight up; the 5 degrees either way leave the solver
  // free to hit the goal off its centre.
  EXPECT_NEAR(report.shots[0].angle, 90, 5) << "the goal stands straight above the hand";
  EXPECT_EQ(report.firstShots, 1);
  EXPECT_EQ(report.firstShotsThatWin, 1);
  // A capped window means the measuring stopped at its limit before any later release lost, as
  // happens when waiting does no harm.
  EXPECT_TRUE(report.windowCapped) << "nothing in the level changes with time";
  // A press and a release a frame apart, in world units, released at the reported time.
  ASSERT_EQ(report.replay.size(), 2u);
  EXPECT_EQ(report.replay[0].kind, Kind::Down);
  EXPECT_EQ(report.replay[1].kind, Kind::Up);
  EXPECT_TRUE(report.replay[1].world);
  // At 60 frames a second one frame is about 0.0167 s. The release carries the shot's time, so the
  // press comes one frame before it.
  EXPECT_NEAR(report.replay[1].t - report.replay[0].t, 1.0 / 60, 1e-6);
  EXPECT_FLOAT_EQ(static_cast<float>(report.replay[1].t), report.shots[0].releaseTime);
}

// The second argument is the earliest release time in seconds. The upper bound of 2.1 leaves about
// six frames, so a solver that keeps waiting after the blocker has gone fails here.
TEST_F(LevelSolver, ReleasesNoShotBeforeTheStartItIsGiven) {
  WriteLevel(1, Level(true, Blocker(tiny::kGoesAway)));
  const game::SolveReport report = game::SolveLevel(1, 2.0f);
  ASSERT_TRUE(report.won) << report.Line();
  ASSERT_EQ(report.shots.size(), 1u);
  EXPECT_GE(report.shots[0].releaseTime, 2.0f);
  EXPECT_LT(report.shots[0].releaseTime, 2.1f) << "the blocker has gone by then: no need to wait more";
}

// With no start given, the solver has to find the wait itself. The win must come from a release
// between 1.0 and 1.8 s, earlier than the 2.0 s forced in the test above.
TEST_F(LevelSolver, WaitsForATrapThatGoesAway) {
  WriteLevel(1, Level(true, Blocker(tiny::kGoesAway)));
  const game::SolveReport report = game::SolveLevel(1);
  ASSERT_TRUE(report.won) << report.Line();
  ASSERT_EQ(report.shots.size(), 1u);
  EXPECT_GT(report.shots[0].releaseTime, 1.0f) << "the body passes the blocker only after it has gone";
  EXPECT_LT(report.shots[0].releaseTime, 1.8f) << "the first release time that wins";
  EXPECT_TRUE(report.windowCapped) << "once gone it stays away";
}

TEST_F(LevelSolver, MeasuresTheWindowOfATrapThatComesAndGoes) {
  WriteLevel(1, Level(true, Blocker(tiny::kBlinks)));
  const game::SolveReport report = game::SolveLevel(1);
  ASSERT_TRUE(report.won) << report.Line();
  // The blocker comes back, so a late enough release loses and the window has a real end, unlike
  // the blocker that goes for good.
  EXPECT_FALSE(report.windowCapped) << report.Line();
  EXPECT_GT(report.tightestWindow, 0.0f);
  EXPECT_LT(report.tightestWindow, 0.5f) << "the blocker is away for half a second at a time";
}

// The bait is a second target that can be shot at the start but does not lead to a win. It raises
// the count of first shots to 2, while the winning count stays at 1 and the reported solution must
// aim at the goal.
TEST_F(LevelSolver, CountsBaitAmongTheFirstShots) {
  WriteLevel(1, Level(true, tiny::kBait));
  const game::SolveReport report = game::SolveLevel(1);
  ASSERT_TRUE(report.won) << report.Line();
  EXPECT_EQ(report.firstShots, 2);
  EXPECT_EQ(report.firstShotsThatWin, 1);
  EXPECT_EQ(report.shots[0].target, "Play/LevelParent/Level1/Goal");
}

TEST_F(LevelSolver, ReportsALevelThatCannotBeWon) {
  WriteLevel(1, Level(true, Blocker()));
  const game::SolveReport report = game::SolveLevel(1);
  EXPECT_FALSE(report.won);
  // The goal can still be aimed at, so it counts as a first shot even though no release time makes
  // it win.
  EXPECT_EQ(report.firstShots, 1);
  EXPECT_EQ(report.firstShotsThatWin, 0);
  EXPECT_EQ(report.Line().rfind("Level1: NO WIN found (first shots: 0 of 1 can win; ", 0), 0u) << report.Line();
}

TEST_F(LevelSolver, BatchWritesReplaysAndReportsInLevelOrderOnWorkers) {
  WriteLevel(1, Level());
  WriteLevel(2, Level(true, Blocker()));
  WriteLevel(3, Level(true, Blocker(tiny::kGoesAway)));
  test::TempFolder solutions;
  std::ostringstream out;
  // Two workers share three levels, so results may be ready out of order, yet the report must
  // follow the order of the list. One level without a win makes the whole batch return 1.
  EXPECT_EQ(game::SolveLevels(out, {1, 2, 3}, 2, false, solutions.Path()), 1) << "level 2 cannot be won";
  std::istringstream lines(out.str());
  std::string line;
  // Each prefix is matched against the next line of output, so this checks the order as well as
  // the text, with the summary last.
  for (const char* start : {"Level1: won in 1 shot: ", "Level2: NO WIN found", "Level3: won in 1 shot: ",
                            "3 levels solved: 2 won, 1 without a win"}) {
    std::getline(lines, line);
    EXPECT_EQ(line.rfind(start, 0), 0u) << line;
  }
  EXPECT_NE(out.str().find("replay " + (solutions.Path() / "Level3.jsonl").string()), std::string::npos) << out.str();
  std::optional<std::vector<eng::ReplayEvent>> replay = eng::LoadReplay((solutions.Path() / "Level1.jsonl").string());
  ASSERT_TRUE(replay);
  EXPECT_EQ(replay->size(), 2u);
  // A level without a win leaves no replay behind, so a file in this folder stands for a solution.
  EXPECT_FALSE(std::filesystem::exists(solutions.Path() / "Level2.jsonl"));

  std::ostringstream table;
  // With the fourth argument true the output is a Markdown table. The header must open it and the
  // level's row must follow directly, with no text between; a batch where every level is won
  // returns 0.
  EXPECT_EQ(game::SolveLevels(table, {1}, 1, true, solutions.Path()), 0);
  EXPECT_EQ(table.str().rfind(game::MarkdownHeader() + "| 1 | 1 | 90", 0), 0u) << table.str();
}

// Seven items go to three worker processes, and the second callback collects the results in this
// process, which is why it can fill a local vector.
TEST(Workers, HandOnResultsInOrderAndMissWhatADeadWorkerNeverSent) {
  std::vector<std::pair<int, std::optional<std::string>>> seen;
  game::RunInWorkers(
      7, 3,
      [](int i) {
        // Unlike exit, _exit runs no exit handlers and flushes no stdio buffers, so the worker
        // stops before it can send anything for item 4.
        if (i == 4) ::_exit(3);  // the worker that takes it ends; the others take the rest
        return "item " + std::to_string(i);
      },
      [&](int i, const std::optional<std::string>& result) { seen.emplace_back(i, result); });
  // This has to stop the test on a mismatch, because the loop below indexes seven entries.
  ASSERT_EQ(seen.size(), 7u);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(seen[static_cast<size_t>(i)].first, i);
    // The lost item is still handed on in its place, as an empty optional, so items 5 and 6 keep
    // their positions and a missing result differs from an empty string.
    if (i == 4) EXPECT_FALSE(seen[4].second);
    else EXPECT_EQ(seen[static_cast<size_t>(i)].second, "item " + std::to_string(i));
  }
}

}  // namespace
