// The checker on small levels of its own (no art): it must pass a level whose hint wins, find
// the timing past a trap that goes away, and fail the levels that cannot be won.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/app/register_engine_components.h"
#include "engine/content/resources.h"
#include "engine/core/component_type.h"
#include "game/checker/level_checker.h"
#include "game/core/register_core_components.h"
#include "game/objects/gameplay/register_object_components.h"
#include "store/temp_folder.h"

namespace {

// Only the animation names count.
constexpr const char* kSkeleton = R"({
  "bones": [{"name": "root"}],
  "animations": {"z-fly-down": {"duration": 0.5}, "z-fly-up": {"duration": 0.5}, "z-fly-left-right": {"duration": 0.5},
                 "hang": {"duration": 0.5}}
})";

constexpr const char* kScene = R"({
  "children": [
    {"name": "Main Camera", "tag": "MainCamera", "components": [{"component": "Camera", "orthographicSize": 5}]},
    {"name": "GameController",
     "components": [{"component": "GameController", "levelParent": "LevelParent", "aimLine": "GameController/AimLine",
                     "aimLineFail": "GameController/AimLineFail", "aimFire": "GameController/AimFire"}],
     "children": [{"name": "AimLine", "active": false, "components": [{"component": "LineRenderer"}]},
                  {"name": "AimLineFail", "active": false, "components": [{"component": "LineRenderer"}]},
                  {"name": "AimFire", "active": false, "components": [{"component": "LineRenderer"}]}]},
    {"name": "LevelParent"}
  ]
})";

// The character stands at (0, -3); the goal hangs 4 units above it. TRAPS is replaced by extra
// children, GOAL_WINS by the goal's isWin.
constexpr const char* kLevel = R"({
  "components": [{"component": "Level", "hint": "Hint", "inputManager": "Input", "ncSkeleton": "Hero",
                  "charactor": "Hero", "handSprite": "Hand", "aimDefaultObj": "AimDefault", "aimLinkObj": "AimLink",
                  "hitLayer": 768}],
  "children": [
    {"name": "Input", "components": [{"component": "InputManager"}]},
    {"name": "Hero", "tag": "Charactor", "transform": {"localPosition": [0, -3]},
     "components": [{"component": "Charactor", "handPos": "Hero"}, {"component": "SkeletonAnimation", "skeletonData": "Hero"},
                    {"component": "BoxCollider2D", "size": [0.4, 0.9]}]},
    {"name": "Hand", "active": false, "components": [{"component": "SpriteRenderer"}]},
    {"name": "AimDefault", "active": false},
    {"name": "AimLink", "active": false},
    {"name": "Floor", "layer": "LinkBorder", "transform": {"localPosition": [0, -4]},
     "components": [{"component": "BoxCollider2D", "size": [5, 0.5]}]},
    {"name": "Goal", "layer": "Link", "transform": {"localPosition": [0, 1]},
     "components": [{"component": "CircleCollider2D", "radius": 0.3},
                    {"component": "Link", "charactor": "Goal/Pose", "isWin": GOAL_WINS}],
     "children": [{"name": "Pose", "active": false, "transform": {"localPosition": [0, -0.5]},
                   "components": [{"component": "Charactor"},
                                  {"component": "SkeletonAnimation", "skeletonData": "Hero", "animationName": "hang"}]}]},
    {"name": "Hint", "active": false, "components": [{"component": "LevelHint", "hintItems": [{"link": "Goal"}]}]}
    TRAPS
  ]
})";

// A deadly trigger across the way up.
constexpr const char* kBlocker = R"(,
    {"name": "Blocker", "transform": {"localPosition": [0, -1]},
     "components": [{"component": "BoxCollider2D", "isTrigger": true, "size": [2, 0.2]},
                    {"component": "TargetEffect", "isLose": true} EXTRA]})";

// Makes the blocker hide itself after a second and a half.
constexpr const char* kGoesAway = R"(,
                    {"component": "ShowHideOnEnable", "hideObjs": ["Blocker"], "delayToShowHide": 1.5})";

std::string Replace(std::string text, const std::string& what, const std::string& with) {
  return text.replace(text.find(what), what.size(), with);
}

std::string Level(bool goalWins = true, const std::string& traps = "") {
  return Replace(Replace(kLevel, "GOAL_WINS", goalWins ? "true" : "false"), "TRAPS", traps);
}

std::string Blocker(bool goesAway) { return Replace(kBlocker, "EXTRA", goesAway ? kGoesAway : ""); }

class LevelChecker : public ::testing::Test {
 protected:
  LevelChecker() : m_previousRoot(eng::Resources::Root()) {
    eng::ComponentRegistry& registry = eng::ComponentRegistry::Global();
    eng::RegisterEngineComponents(registry);
    game::RegisterCoreComponents(registry);
    game::RegisterObjectComponents(registry);
    eng::Resources::SetRoot(m_folder.Path());
    Write("Scenes/Play.json", kScene);
    Write("Skeletons/Hero/Hero.json", kSkeleton);
  }
  ~LevelChecker() override { eng::Resources::SetRoot(m_previousRoot); }

  void Write(const std::string& file, const std::string& text) {
    const std::filesystem::path path = m_folder.Path() / file;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }
  void WriteLevel(int id, const std::string& text) { Write("Levels/Level" + std::to_string(id) + ".json", text); }

 private:
  test::TempFolder m_folder;
  std::filesystem::path m_previousRoot;
};

TEST_F(LevelChecker, PassesALevelWhoseHintWinsAtOnce) {
  WriteLevel(1, Level());
  const game::LevelReport report = game::CheckLevel(1);
  EXPECT_TRUE(report.passed) << report.Line();
  EXPECT_EQ(report.tries, 1);
  EXPECT_GT(report.winSeconds, 1.0f) << "the goal's own delay comes before the win";
  EXPECT_LT(report.winSeconds, 3.0f);
  EXPECT_EQ(report.Line().rfind("Level1: ok (win in ", 0), 0u) << report.Line();
}

TEST_F(LevelChecker, WaitsForATrapThatGoesAway) {
  WriteLevel(1, Level(true, Blocker(true)));
  const game::LevelReport report = game::CheckLevel(1);
  EXPECT_TRUE(report.passed) << report.Line();
  EXPECT_GT(report.tries, 1);
  EXPECT_GT(report.winSeconds, 2.5f) << "the shot waited for the trap to go";
}

TEST_F(LevelChecker, FailsATrapThatNeverGoesAway) {
  WriteLevel(1, Level(true, Blocker(false)));
  const game::LevelReport report = game::CheckLevel(1);
  EXPECT_FALSE(report.passed);
  EXPECT_EQ(report.failure, "lost on the way to step 1 (Goal), however long it waits");
}

TEST_F(LevelChecker, FailsAHintWhoseLastStepDoesNotWin) {
  WriteLevel(1, Level(false));
  const game::LevelReport report = game::CheckLevel(1);
  EXPECT_FALSE(report.passed);
  EXPECT_EQ(report.Line(), "Level1: FAILED: the last step does not win");
}

TEST_F(LevelChecker, ReportsEveryLevelInNumberOrderAndFailsOnABrokenOne) {
  WriteLevel(10, Level());
  WriteLevel(2, R"({"components": [{"component": "NoSuchThing"}]})");
  WriteLevel(1, Level());
  Write("Levels/LevelNotes.json", "{}");
  Write("Levels/Level3.txt", "");
  ASSERT_EQ(game::LevelTemplateIds(), (std::vector<int>{1, 2, 10}));

  std::ostringstream out;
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

TEST_F(LevelChecker, FailsWhenThereAreNoLevels) {
  std::ostringstream out;
  EXPECT_EQ(game::CheckLevels(out), 1);
  EXPECT_NE(out.str().find("0 levels checked: 0 ok, 0 failed"), std::string::npos) << out.str();
}

}  // namespace
