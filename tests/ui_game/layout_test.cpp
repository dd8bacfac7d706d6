// The screens as laid out on a 9:16 and a 9:19.5 phone: every button on screen, large enough to
// hit with a finger, not covered and not overlapping another; every text at a readable size.
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/ui/rate/rate_controller.h"
#include "ui_game/game_scene_fixture.h"

namespace ui_game_test {
namespace {

constexpr float kMinTouch = 120;  // canvas units

struct ScreenSize {
  int width, height;
};

class Layout : public GameScene, public ::testing::WithParamInterface<ScreenSize> {
 protected:
  void LaunchOnPhone() { LaunchReturning(GetParam().width, GetParam().height); }

  // Checks the buttons below `root` and every text on screen.
  void CheckScreen(const char* what, std::string_view root) {
    eng::ui::Canvas::ForceUpdateCanvases();
    const eng::ui::Canvas& canvas = Get<eng::ui::Canvas>("");
    const float scale = canvas.scaleFactor();
    const ScreenSize& s = GetParam();
    std::vector<eng::ui::Button*> buttons;
    for (eng::ui::Button* b : Object(root).GetComponentsInChildren<eng::ui::Button>())
      if (b->transform().lossyScale().x > 0) buttons.push_back(b);
    ASSERT_FALSE(buttons.empty()) << what;
    for (eng::ui::Button* b : buttons) {
      const std::string name = std::string(what) + ": " + b->transform().Path();
      eng::ui::Rect r = b->GetComponent<eng::ui::RectTransform>()->ScreenRect();
      EXPECT_GE(r.min.x, -0.5f) << name;
      EXPECT_GE(r.min.y, -0.5f) << name;
      EXPECT_LE(r.max().x, s.width + 0.5f) << name;
      EXPECT_LE(r.max().y, s.height + 0.5f) << name;
      EXPECT_GE(std::min(r.size.x, r.size.y) / scale, kMinTouch) << name;
      std::vector<eng::GameObject*> hits = eng::ui::UiEventSystem::RaycastAll(r.center());
      ASSERT_FALSE(hits.empty()) << name;
      EXPECT_EQ(hits[0]->GetComponentInParent<eng::ui::Selectable>(), b)
          << name << " is covered by " << hits[0]->transform().Path();
      for (eng::ui::Button* other : buttons) {
        if (other == b) continue;
        eng::ui::Rect o = other->GetComponent<eng::ui::RectTransform>()->ScreenRect();
        bool apart = r.max().x <= o.min.x || o.max().x <= r.min.x || r.max().y <= o.min.y || o.max().y <= r.min.y;
        EXPECT_TRUE(apart) << name << " overlaps " << other->transform().Path();
      }
    }
    for (eng::ui::Text* t : Object("").GetComponentsInChildren<eng::ui::Text>()) {
      const float size = t->fontSize;
      const bool body = size >= 36 && size <= 40, button = size >= 48 && size <= 56, title = size >= 72 && size <= 96;
      EXPECT_TRUE(body || button || title) << what << ": " << t->transform().Path() << " at " << size;
    }
  }
};

TEST_P(Layout, HomeWithItsSettingsUnfolded) {
  LaunchOnPhone();
  ASSERT_TRUE(Click("Home/BtnSetting"));
  Step(0.5f);
  CheckScreen("home", "Home");
}

TEST_P(Layout, TheInGameBarWithItsBottomButtons) {
  game::SectionSettings::SetLastLevel(3);
  Launch(GetParam().width, GetParam().height);
  ASSERT_TRUE(Shown("GamePlay/BottomBtn"));
  CheckScreen("in-game bar", "GamePlay");
}

TEST_P(Layout, TheRatingPromptOverHome) {
  LaunchOnPhone();
  game::RateController::instance->ShowRatePopup();
  Step(1.5f);
  CheckScreen("rating prompt", "RatePopup");
  EXPECT_FALSE(Click("Home/BtnPlay")) << "the dim panel keeps the screen below from taking taps";
}

// The sky is one vertical gradient: on any row the play field's outermost columns match the
// columns beside them, or the camera's clear colour shows through as a darker line.
TEST_F(GameScene, TheSkyReachesBothSideEdgesOfThePlayField) {
  const ScreenSize shapes[] = {{540, 960}, {540, 1170}, {600, 960}, {720, 960}};
  for (const ScreenSize& s : shapes) {
    SCOPED_TRACE(testing::Message() << s.width << "x" << s.height);
    game::SectionSettings::SetFirstOpen(true);  // straight into play
    Launch(s.width, s.height);
    ASSERT_TRUE(Shown("GamePlay"));
    Step(0.5f);
    const eng::Image frame = device->ReadPixels();
    for (int y : {s.height * 3 / 10, s.height / 2}) {
      EXPECT_EQ(frame.At(0, y), frame.At(4, y)) << "left edge, row " << y;
      EXPECT_EQ(frame.At(s.width - 1, y), frame.At(s.width - 5, y)) << "right edge, row " << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Phones, Layout, ::testing::Values(ScreenSize{540, 960}, ScreenSize{540, 1170}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace ui_game_test
