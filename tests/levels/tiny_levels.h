/*
 * Gives a test a temporary resource folder with one scene, one skeleton and whatever levels it
 * writes, and points the engine's resource root there while the fixture lives. Level texts are
 * JSON templates in which marker words are swapped for a boolean, for extra children or for extra
 * components. The pieces nest: Blocker(kBlinks) is itself a value for the traps of Level, and the
 * result goes to WriteLevel under a number. The fixture's constructor registers the components and
 * writes the scene and skeleton, so a test body has just its levels to add.
 */
#pragma once
// Small levels of their own (no art) for the checker and the solver: a character at (0, -3), a
// goal 4 units above it, and what a test puts in between.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/register_engine_components.h"
#include "engine/content/resources.h"
#include "engine/core/component_type.h"
#include "game/core/register_core_components.h"
#include "game/objects/gameplay/register_object_components.h"
#include "store/temp_folder.h"

namespace tiny {

// Only the animation names count.
inline constexpr const char* kSkeleton = R"({
  "bones": [{"name": "root"}],
  "animations": {"z-fly-down": {"duration": 0.5}, "z-fly-up": {"duration": 0.5}, "z-fly-left-right": {"duration": 0.5},
                 "hang": {"duration": 0.5}}
})";

// The controller names its lines by their path from the scene root, such as
// "GameController/AimLine", so a renamed or moved node needs its reference changed as well. The
// line objects start inactive, and LevelParent starts without children.
inline constexpr const char* kScene = R"({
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
inline constexpr const char* kLevel = R"({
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
inline constexpr const char* kBlocker = R"(,
    {"name": "Blocker", "transform": {"localPosition": [0, -1]},
     "components": [{"component": "BoxCollider2D", "isTrigger": true, "size": [2, 0.2]},
                    {"component": "TargetEffect", "isLose": true} EXTRA]})";

// Makes the blocker hide itself after a second and a half.
inline constexpr const char* kGoesAway = R"(,
                    {"component": "ShowHideOnEnable", "hideObjs": ["Blocker"], "delayToShowHide": 1.5})";

// Makes the blocker step away from 1 s to 1.5 s, and so on every 2 s.
inline constexpr const char* kBlinks = R"(,
                    {"component": "ShowHideObj", "timeHide": 1, "timeShow": 0.5, "duration": 2})";

// A losing target off to the left, within reach of the character.
inline constexpr const char* kBait = R"(,
    {"name": "Bait", "layer": "Link", "transform": {"localPosition": [-2, -1.5]},
     "components": [{"component": "CircleCollider2D", "radius": 0.3},
                    {"component": "Link", "charactor": "Bait/Pose", "isLose": true}],
     "children": [{"name": "Pose", "active": false, "transform": {"localPosition": [0, -0.5]},
                   "components": [{"component": "Charactor"},
                                  {"component": "SkeletonAnimation", "skeletonData": "Hero", "animationName": "hang"}]}]})";

// Swaps the first occurrence and leaves later ones, so a marker should stand once in its template.
// `what` must be present: otherwise find returns npos and std::string::replace throws
// std::out_of_range.
inline std::string Replace(std::string text, const std::string& what, const std::string& with) {
  return text.replace(text.find(what), what.size(), with);
}

// `traps` must be empty or start with a comma, as kBlocker and kBait do, because TRAPS stands
// right behind the last child of the array. Several traps can be joined by plain concatenation,
// since each brings its own comma. GOAL_WINS is filled in first, so that word inside `traps` would
// be left as it is.
inline std::string Level(bool goalWins = true, const std::string& traps = "") {
  return Replace(Replace(kLevel, "GOAL_WINS", goalWins ? "true" : "false"), "TRAPS", traps);
}

// A blocker with `extra` components (kGoesAway, kBlinks) or none.
inline std::string Blocker(const std::string& extra = "") { return Replace(kBlocker, "EXTRA", extra); }

class TinyLevels : public ::testing::Test {
 protected:
  // The old root is read in the initializer list, before SetRoot below replaces it. GoogleTest
  // builds a new fixture for each test, so the registrations run again on the same global registry
  // each time.
  TinyLevels() : m_previousRoot(eng::Resources::Root()) {
    eng::ComponentRegistry& registry = eng::ComponentRegistry::Global();
    eng::RegisterEngineComponents(registry);
    game::RegisterCoreComponents(registry);
    game::RegisterObjectComponents(registry);
    eng::Resources::SetRoot(m_folder.Path());
    Write("Scenes/Play.json", kScene);
    Write("Skeletons/Hero/Hero.json", kSkeleton);
  }
  // The root is global state, so it is put back for later tests. The destructor body runs before
  // the members are destroyed, so the root has left m_folder by the time that folder object goes.
  ~TinyLevels() override { eng::Resources::SetRoot(m_previousRoot); }

  // `file` is relative to the temporary folder. The parent folders are created first because
  // ofstream does not create them, and the unnamed stream closes at the end of its statement, so
  // the text is written out on return. Writing the same name again replaces the old content.
  void Write(const std::string& file, const std::string& text) {
    const std::filesystem::path path = m_folder.Path() / file;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }
  // The number is not padded: id 3 becomes Levels/Level3.json.
  void WriteLevel(int id, const std::string& text) { Write("Levels/Level" + std::to_string(id) + ".json", text); }

 private:
  test::TempFolder m_folder;
  std::filesystem::path m_previousRoot;
};

}  // namespace tiny
