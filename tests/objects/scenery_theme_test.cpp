/*
 * Checks which background theme is shown for a level number. The first test covers the arithmetic
 * of ThemeFor alone; the others let a SceneryTheme with five theme objects react to the
 * controller, whose level and number Load replaces before playing a frame. They show that a loaded
 * level fixes the theme, while without a level the controller's number decides.
 */
#include "game/objects/scenery/scenery_theme.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "objects/objects_fixture.h"

namespace objects_test {
namespace {

using game::SceneryTheme;

TEST(SceneryThemeFor, EpisodesOfTwentyLevelsAcrossFiveThemes) {
  struct Case {
    int level;
    int theme;
  };
  // The expected values follow (level - 1) / 20 held within 0 to 4: level 40 gives 1, 41 gives 2,
  // and 101 gives 5, which is held at 4.
  const std::vector<Case> cases = {
      {-3, 0}, {0, 0},  {1, 0},  {19, 0}, {20, 0}, {21, 1}, {39, 1}, {40, 1},  {41, 2},
      {60, 2}, {61, 3}, {80, 3}, {81, 4}, {99, 4}, {100, 4}, {101, 4}, {1000, 4},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SceneryTheme::ThemeFor(c.level, 20, 5), c.theme) << "level " << c.level;
  // (45 - 1) / 20 is 2, but with two themes the last index is 1.
  EXPECT_EQ(SceneryTheme::ThemeFor(45, 20, 2), 1) << "fewer themes than episodes keep the last";
  EXPECT_EQ(SceneryTheme::ThemeFor(3, 0, 5), 2) << "a size below 1 counts as 1";
  EXPECT_EQ(SceneryTheme::ThemeFor(7, 20, 0), -1) << "no themes, none to show";
}

class SceneryThemeTest : public ObjectsTest {
 protected:
  SceneryThemeTest() {
    scenery = &Spawn<SceneryTheme>("Background", {}, [&](SceneryTheme& s) {
      // The five themes are made active, so the scenery has to hide four of them itself.
      for (int i = 0; i < 5; ++i) s.themes.push_back(&Make("Theme" + std::to_string(i + 1)));
    });
  }
  // Which themes are shown, as their indices.
  std::vector<int> Shown() const {
    std::vector<int> shown;
    for (int i = 0; i < static_cast<int>(scenery->themes.size()); ++i)
      if (scenery->themes[i]->activeSelf()) shown.push_back(i);
    return shown;
  }
  // Replaces the level in play, as a load does, with `id` as the controller's number.
  void Load(int id) {
    eng::GameObject& root = scene.CreateGameObject("Level" + std::to_string(id));
    gc->currentLevel = &root.AddComponent<game::Level>();
    gc->currentLevelObject = &root;
    gc->currentLevelID = id;
    Tick();
  }

  SceneryTheme* scenery = nullptr;
};

TEST_F(SceneryThemeTest, ShowsExactlyTheLoadedLevelsThemeAtEachBoundary) {
  const std::vector<std::pair<int, int>> cases = {{1, 0},  {20, 0}, {21, 1}, {40, 1}, {41, 2},
                                                  {60, 2}, {61, 3}, {80, 3}, {81, 4}, {100, 4},
                                                  {5, 0}};
  // One scenery goes through the whole list, so each step also proves that the previous theme was
  // hidden; the last step goes back from theme 4 to 0.
  for (auto [level, theme] : cases) {
    Load(level);
    EXPECT_EQ(Shown(), std::vector<int>{theme}) << "level " << level;
  }
}

TEST_F(SceneryThemeTest, KeepsTheWonLevelsThemeUntilTheNextLevelLoads) {
  Load(20);
  gc->currentLevelID = 21;  // progress moves on when the win popup opens
  Tick(3);
  EXPECT_EQ(Shown(), std::vector<int>{0});
  Load(21);
  EXPECT_EQ(Shown(), std::vector<int>{1});
}

TEST_F(SceneryThemeTest, BetweenLevelsFollowsTheNumberTheControllerHolds) {
  eng::Destroy(*gc->currentLevelObject.Get());
  // 64 gives (64 - 1) / 20 = 3 and 33 gives 1. No level loads in between, so the number alone has
  // to bring the change.
  gc->currentLevelID = 64;
  Tick(2);
  EXPECT_EQ(Shown(), std::vector<int>{3});
  gc->currentLevelID = 33;
  Tick();
  EXPECT_EQ(Shown(), std::vector<int>{1});
}

}  // namespace
}  // namespace objects_test
