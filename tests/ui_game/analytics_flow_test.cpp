// The game with its desktop services: analytics events reach analytics.jsonl in the order they
// were raised, also those raised before the analytics platform had started.
#include <fstream>
#include <nlohmann/json.hpp>

#include "game/services/desktop/install_desktop_services.h"
#include "ui_game/game_scene_fixture.h"

namespace ui_game_test {
namespace {

class AnalyticsFlow : public GameScene {
 protected:
  std::vector<std::string> FileEvents() const {
    std::vector<std::string> names;
    std::ifstream in(eng::DataPaths::Data() / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) names.push_back(nlohmann::json::parse(line)["name"]);
    return names;
  }
  size_t LineOf(std::string_view text) const {
    for (size_t i = 0; i < log.Lines().size(); ++i)
      if (log.Lines()[i].text == text) return i;
    return log.Lines().size();
  }
};

TEST_F(AnalyticsFlow, PlayingLevelsOneToThreeWritesTheirLoadsInOrderIncludingTheOneBeforeAnalyticsWasReady) {
  test::ResetServices(game::MakeDesktopServices({}));
  Launch();
  game::AddDesktopServicesHost(*scene);
  for (int level = 1; level <= 3; ++level) {
    ASSERT_EQ(gc().currentLevelID, level);
    Step(0.5f);
    if (level == 3) {  // level 3 opens with the item popup over the play field: declined
      Step(3.6f);
      ASSERT_TRUE(Click("ShopUnlockPopup/Container/Card/BtnLoseIt"));
    }
    Shoot(kGoal);
    ASSERT_TRUE(StepUntil([&] { return Shown("WinPopup"); }, 6)) << level;
    Step(1);
    ASSERT_TRUE(Click("WinPopup/Container/Card/BtnNext"));
    Step(0.5f);
  }
  EXPECT_LT(LineOf("Load Level 01"), LineOf("services: the analytics platform is ready"))
      << "level 1 loads on the first frame, before analytics has started";
  const std::vector<std::string> events = FileEvents();
  const std::vector<std::string> loads(events.begin(), events.begin() + std::min<size_t>(3, events.size()));
  EXPECT_EQ(loads, (std::vector<std::string>{"LevelLoaded_01", "LevelLoaded_02", "LevelLoaded_03"}));
}

}  // namespace
}  // namespace ui_game_test
