// Every level template under assets/Levels: it loads cleanly into the play scene, has what a
// level needs to be played, and its hint steps win while a shot into nothing loses.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/register_engine_components.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/checker/level_checker.h"
#include "game/checker/play_session.h"
#include "game/core/charactor/charactor.h"
#include "game/core/hint/level_hint.h"
#include "game/core/input/input_manager.h"
#include "game/core/level/level.h"
#include "game/core/link/link.h"
#include "game/core/register_core_components.h"
#include "game/objects/gameplay/register_object_components.h"
#include "game/objects/highlight/register_object_fx_components.h"
#include "game/ui/register_ui_components.h"
#include "game/sound/level_sound.h"
#include "game/sound/register_sound_components.h"

namespace {

class LevelTemplate : public ::testing::TestWithParam<int> {
 protected:
  static void SetUpTestSuite() {
    eng::ComponentRegistry& registry = eng::ComponentRegistry::Global();
    eng::RegisterEngineComponents(registry);
    game::RegisterCoreComponents(registry);
    game::RegisterObjectComponents(registry);
    game::RegisterObjectFxComponents(registry);
    game::RegisterSoundComponents(registry);
    game::RegisterUiComponents(registry);  // the character dresses itself from the shop
  }
};

uint32_t Bit(const char* layer) { return 1u << eng::LayerMask::NameToLayer(layer); }

TEST_P(LevelTemplate, LoadsWithEverythingALevelNeeds) {
  eng::LogCapture log;
  game::PlaySession session(GetParam());
  ASSERT_TRUE(session.loaded());
  session.Tick();
  for (const eng::LogLine& line : log.Lines())
    EXPECT_NE(line.level, eng::LogLevel::Error) << line.text;

  const game::Level& level = session.level();
  ASSERT_TRUE(level.charactor);
  EXPECT_TRUE(level.charactor->handPos);
  EXPECT_EQ(level.charactor->gameObject().tag(), "Charactor");
  EXPECT_TRUE(level.ncSkeleton);
  EXPECT_TRUE(level.inputManager);
  EXPECT_TRUE(level.handSprite);
  EXPECT_TRUE(level.handOpenSprite);
  EXPECT_TRUE(level.aimDefaultObj);
  EXPECT_TRUE(level.aimLinkObj);
  EXPECT_TRUE(level.levelSound);
  EXPECT_EQ(static_cast<uint32_t>(level.hitLayer), Bit("Link") | Bit("LinkBorder"));
  EXPECT_FALSE(level.aimDefaultObj->activeSelf());
  EXPECT_FALSE(level.handSprite->gameObject().activeSelf());

  ASSERT_TRUE(level.hint);
  const auto* hint = level.hint->GetComponent<game::LevelHint>();
  ASSERT_NE(hint, nullptr);
  if (GetParam() > 2) {
    EXPECT_FALSE(level.hint->activeSelf()) << "the hint shows only when asked for";
  }
  ASSERT_FALSE(hint->hintItems.empty());
  for (const game::HintAttribute& step : hint->hintItems) {
    ASSERT_TRUE(step.link);
    EXPECT_EQ(eng::LayerMask::LayerToName(step.link->gameObject().layer()), "Link") << step.link->gameObject().name();
    EXPECT_TRUE(step.link->charactor) << step.link->gameObject().name() << " has no pose";
    EXPECT_TRUE(step.numberObj) << step.link->gameObject().name() << " has no number";
  }
  EXPECT_TRUE(hint->hintItems.back().link->isWin) << "the last step is the goal";
}

TEST_P(LevelTemplate, HintWinsAndAMissLoses) {
  const game::LevelReport report = game::CheckLevel(GetParam());
  EXPECT_TRUE(report.passed) << report.Line();
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelTemplate, ::testing::ValuesIn(game::LevelTemplateIds()),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
