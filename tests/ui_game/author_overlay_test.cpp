// The level author's overlay: F3 shows and hides it over the level in play, with the names of the
// objects that have colliders, their outlines, the reach and the aim ray.
#include "engine/app/app_actions.h"
#include "engine/core/scene.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/image.h"
#include "game/ui/author_overlay.h"
#include "ui_game/game_scene_fixture.h"

namespace ui_game_test {
namespace {

using game::AuthorOverlay;

class AuthorOverlayTest : public GameScene {
 protected:
  void SetUp() override {
    game::SectionSettings::SetFirstOpen(false);
    LaunchProgram({.level = 1}, 540, 960);
    Step(1.2f);
  }
  AuthorOverlay* Overlay() const { return scene->FindObjectOfType<AuthorOverlay>(); }
  eng::Vector2 Pixel(eng::Vector2 world) const {
    return eng::Camera::main()->WorldToScreenPoint({world.x, world.y, 0}).xy();
  }
  eng::Rgba8 At(eng::Vector2 screen) const {
    const eng::Image frame = device->ReadPixels();
    return frame.At(static_cast<int>(screen.x), frame.height - 1 - static_cast<int>(screen.y));
  }
};

TEST_F(AuthorOverlayTest, F3ShowsTheLevelsNamesOutlinesAndReachAndF3AgainTakesThemAway) {
  ASSERT_TRUE(gc().currentLevel);
  EXPECT_EQ(Overlay(), nullptr);
  eng::SendAppAction(eng::AppAction::AuthorOverlay);
  Tick();
  ASSERT_NE(Overlay(), nullptr);
  const std::vector<std::string> labels = Overlay()->Labels();
  EXPECT_NE(std::ranges::find(labels, "Goal"), labels.end()) << "the link target is named";
  EXPECT_NE(std::ranges::find(labels, "Ground"), labels.end()) << "and so is the floor";

  // The dot on the target says whether the reach touches it, wherever it is moved.
  eng::Transform* goal = gc().currentLevelObject->transform().Find("Goal");
  ASSERT_NE(goal, nullptr);
  const struct {
    eng::Vector3 position;
    eng::Color dot;
  } cases[] = {{goal->position(), AuthorOverlay::kInReachColor}, {{1.6f, 3.8f, 0}, AuthorOverlay::kOutOfReachColor}};
  for (const auto& c : cases) {
    goal->SetPosition(c.position);
    Tick();
    const eng::Rgba8 dot = At(Pixel(goal->gameObject().GetComponent<eng::Collider2D>()->bounds().center()));
    EXPECT_NEAR(dot.r, c.dot.r * 255, 2) << c.position.y;
    EXPECT_NEAR(dot.g, c.dot.g * 255, 2) << c.position.y;
    EXPECT_NEAR(dot.b, c.dot.b * 255, 2) << c.position.y;
  }

  eng::SendAppAction(eng::AppAction::AuthorOverlay);
  Tick();
  EXPECT_EQ(Overlay(), nullptr);
}

}  // namespace
}  // namespace ui_game_test
