// Every level template under assets/Levels: it loads cleanly into the play scene, has what a
// level needs to be played, and its hint steps win while a shot into nothing loses.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/app/desktop_window.h"
#include "engine/app/register_engine_components.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/content/instantiate.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/render_device.h"
#include "engine/render/render_system.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/checker/level_checker.h"
#include "game/checker/play_session.h"
#include "game/core/charactor/charactor.h"
#include "game/core/hint/level_hint.h"
#include "game/core/input/input_manager.h"
#include "game/core/level/level.h"
#include "game/core/link/link.h"
#include "game/objects/gameplay/traps/piranha_trap.h"
#include "game/objects/gameplay/traps/scale_trap.h"
#include "game/objects/gameplay/traps/target_effect.h"
#include "game/objects/gameplay/traps/trap_camera.h"
#include "game/objects/gameplay/traps/trap_laze.h"
#include "game/objects/gameplay/traps/trap_saw.h"
#include "game/settings/section_settings.h"
#include "game/setup/game_setup.h"
#include "game/sound/level_sound.h"

namespace {

class LevelTemplate : public ::testing::TestWithParam<int> {
 protected:
  static void SetUpTestSuite() {
    eng::ComponentRegistry& registry = eng::ComponentRegistry::Global();
    eng::RegisterEngineComponents(registry);
    game::RegisterGameComponents(registry);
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

// A rectangle in the level's own units, where the level root's origin is (0, 0).
struct Box {
  eng::Vector2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
  bool empty() const { return min.x > max.x; }
  void Add(eng::Vector2 p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
  }
  bool Overlaps(const Box& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
  }
};

// A button of the in-game bar, as it lies over the level in one window.
struct BarButton {
  std::string name;  // "BtnShop at 540x960"
  bool bottom;       // one of the bottom buttons, which levels 1 and 2 hide
  Box over;
};

// Windows of every shape the game is shown in: phones from 9:16 to 9:21, and a 3:4 tablet and a
// 1366x768 desktop, both letterboxed to 9:16.
constexpr struct {
  int width, height;
} kWindows[] = {{540, 960}, {540, 1170}, {540, 1200}, {540, 1260}, {768, 1024}, {1366, 768}};

// The bar's buttons in every window, from the game scene itself, in the units of a level
// played there (the level parent shrinks levels on tall screens).
const std::vector<BarButton>& BarButtons() {
  static const std::vector<BarButton> buttons = [] {
    std::vector<BarButton> found;
    eng::LogCapture quiet;
    eng::KeyValueStore::Close();
    game::SectionSettings::SetFirstOpen(false);
    for (const auto& window : kWindows) {
      const SDL_Rect area = eng::LetterboxArea(window.width, window.height);
      std::unique_ptr<eng::RenderDevice> device = eng::RenderDevice::CreateHeadless(area.w, area.h);
      eng::Scene scene;
      scene.Service<eng::RenderSystem>().SetDevice(device.get());
      eng::GameObject* root = eng::Instantiate("Scenes/Game");
      EXPECT_NE(root, nullptr);
      if (!root) break;
      scene.Tick(1.0f / 60);
      eng::GameObject* bar = scene.Find("Game/Canvas/GamePlay");
      eng::GameObject* bottom = scene.Find("Game/Canvas/GamePlay/BottomBtn");
      const eng::Transform& levelParent = scene.Find("Game/LevelParent")->transform();
      bar->SetActive(true);
      bottom->SetActive(true);
      // The offer of a random item shows in the bar of most levels.
      scene.Find("Game/Canvas/GamePlay/UnlockRandomItem")->SetActive(true);
      eng::ui::Canvas::ForceUpdateCanvases();
      const eng::Camera& camera = *eng::Camera::main();
      for (eng::ui::Button* button : bar->GetComponentsInChildren<eng::ui::Button>()) {
        const eng::ui::Rect r = button->GetComponent<eng::ui::RectTransform>()->ScreenRect();
        Box over;
        for (eng::Vector2 corner : {r.min, r.max()})
          over.Add(levelParent.InverseTransformPoint(camera.ScreenToWorldPoint({corner.x, corner.y, 10})).xy());
        found.push_back({button->gameObject().name() + " at " + std::to_string(window.width) + "x" +
                             std::to_string(window.height),
                         button->transform().IsChildOf(bottom->transform()), over});
      }
      scene.Service<eng::RenderSystem>().SetDevice(nullptr);
    }
    return found;
  }();
  return buttons;
}

// Where the sprites under `go` are drawn, shown or not yet shown, in the level's units.
Box SpriteBox(const eng::GameObject& go, const eng::Transform& level) {
  Box box;
  for (const eng::SpriteRenderer* r : go.GetComponentsInChildren<eng::SpriteRenderer>(true)) {
    if (!r->sprite) continue;
    const eng::Vector2 size = r->sprite->size(), pivot = r->sprite->pivot();
    for (float fx : {0.0f, 1.0f})
      for (float fy : {0.0f, 1.0f}) {
        const eng::Vector3 local{(fx - pivot.x) * size.x, (fy - pivot.y) * size.y, 0};
        box.Add(level.InverseTransformPoint(r->transform().TransformPoint(local)).xy());
      }
  }
  return box;
}

// Where a piranha is seen: its fish above the water line, up to the top of its jump. Below the
// line the fish is under the water, which lies along the ground like the ground itself.
Box FishJumpBox(const game::PiranhaTrap& trap, const eng::Transform& level) {
  eng::Transform& fish = trap.fish->transform();
  fish.SetPosition(trap.posUp->position());
  Box box = SpriteBox(fish.gameObject(), level);
  box.Add({box.min.x, level.InverseTransformPoint(trap.transform().position()).y});
  return box;
}

// What the player must see: the link targets, the hint numbers and the traps.
TEST_P(LevelTemplate, NothingToSeeLiesUnderAButtonOfTheInGameBar) {
  const std::vector<BarButton>& buttons = BarButtons();
  ASSERT_FALSE(buttons.empty());
  game::PlaySession session(GetParam());
  ASSERT_TRUE(session.loaded());
  const eng::GameObject& root = session.level().gameObject();
  std::vector<std::pair<std::string, Box>> seen;
  auto see = [&](const eng::GameObject& go) { seen.emplace_back(go.transform().Path(), SpriteBox(go, root.transform())); };
  for (const game::Link* link : root.GetComponentsInChildren<game::Link>(true)) see(link->gameObject());
  for (const game::LevelHint* hint : root.GetComponentsInChildren<game::LevelHint>(true))
    for (const game::HintAttribute& step : hint->hintItems)
      if (step.numberObj) see(*step.numberObj);
  auto seeAll = [&]<class Trap>(std::type_identity<Trap>) {
    for (const Trap* trap : root.GetComponentsInChildren<Trap>(true))
      if (!trap->gameObject().template GetComponentInParent<game::PiranhaTrap>()) see(trap->gameObject());
  };
  seeAll(std::type_identity<game::TrapSaw>{});
  seeAll(std::type_identity<game::ScaleTrap>{});
  seeAll(std::type_identity<game::TargetEffect>{});
  seeAll(std::type_identity<game::Trap_Camera>{});
  seeAll(std::type_identity<game::Trap_Laze>{});
  for (const game::PiranhaTrap* trap : root.GetComponentsInChildren<game::PiranhaTrap>(true))
    seen.emplace_back(trap->transform().Path(), FishJumpBox(*trap, root.transform()));
  for (const auto& [path, box] : seen) {
    if (box.empty()) continue;
    for (const BarButton& button : buttons) {
      if (button.bottom && GetParam() <= 2) continue;
      EXPECT_FALSE(box.Overlaps(button.over)) << path << " lies under " << button.name;
    }
  }
}

TEST_P(LevelTemplate, HintWinsAndAMissLoses) {
  const game::LevelReport report = game::CheckLevel(GetParam());
  EXPECT_TRUE(report.passed) << report.Line();
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelTemplate, ::testing::ValuesIn(game::LevelTemplateIds()),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
