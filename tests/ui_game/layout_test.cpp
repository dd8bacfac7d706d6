// The screens as laid out in every window shape (phones of 9:16, 9:19.5 and 9:21, a 3:4 tablet
// and a 1366x768 desktop, the last two letterboxed to 9:16): every button on screen lies on it,
// is large enough to hit with a finger, is not covered and does not overlap another; every text
// is at a readable size.
#include <vector>

#include "engine/app/desktop_window.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/ui/rate/rate_controller.h"
#include "ui_game/game_scene_fixture.h"

namespace ui_game_test {
namespace {

constexpr float kMinTouch = 120;  // canvas units

struct WindowShape {
  const char* name;
  int width, height;  // the window; the game gets its letterboxed area
};

bool Apart(const eng::ui::Rect& a, const eng::ui::Rect& b) {
  return a.max().x <= b.min.x || b.max().x <= a.min.x || a.max().y <= b.min.y || b.max().y <= a.min.y;
}

class Layout : public GameScene, public ::testing::WithParamInterface<WindowShape> {
 protected:
  Layout() {
    const SDL_Rect area = eng::LetterboxArea(GetParam().width, GetParam().height);
    width = area.w;
    height = area.h;
  }
  void LaunchOnScreen() { LaunchReturning(width, height); }

  // Checks the buttons below `root` and every text on screen. Of the buttons inside the scroll
  // view `view`, only those wholly inside it: the others are scrolled partly out of sight.
  void CheckScreen(const char* what, std::string_view root, std::string_view view = {}) {
    eng::ui::Canvas::ForceUpdateCanvases();
    const float scale = Get<eng::ui::Canvas>("").scaleFactor();
    const eng::ui::Rect shown = view.empty() ? eng::ui::Rect{{0, 0}, {float(width), float(height)}}
                                             : Rect(view).ScreenRect();
    const eng::GameObject* viewObject = view.empty() ? nullptr : &Object(view);
    std::vector<eng::ui::Selectable*> buttons;  // buttons and toggles
    for (eng::ui::Selectable* b : Object(root).GetComponentsInChildren<eng::ui::Selectable>()) {
      if (b->transform().lossyScale().x <= 0) continue;
      eng::ui::Rect r = b->GetComponent<eng::ui::RectTransform>()->ScreenRect();
      const bool scrolled = viewObject && b->transform().IsChildOf(viewObject->transform());
      if (scrolled && !(shown.Contains(r.min) && shown.Contains(r.max()))) continue;
      buttons.push_back(b);
    }
    ASSERT_FALSE(buttons.empty()) << what;
    for (eng::ui::Selectable* b : buttons) {
      const std::string name = std::string(what) + ": " + b->transform().Path();
      eng::ui::Rect r = b->GetComponent<eng::ui::RectTransform>()->ScreenRect();
      EXPECT_GE(r.min.x, -0.5f) << name << " runs off the screen";
      EXPECT_GE(r.min.y, -0.5f) << name << " runs off the screen";
      EXPECT_LE(r.max().x, width + 0.5f) << name << " runs off the screen";
      EXPECT_LE(r.max().y, height + 0.5f) << name << " runs off the screen";
      EXPECT_GE(std::min(r.size.x, r.size.y) / scale, kMinTouch - 0.01f) << name;  // pixels rounded
      // Its middle and the middles of its four quarters are its own, not another element's.
      for (eng::Vector2 f : {eng::Vector2{0.5f, 0.5f}, {0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}}) {
        std::vector<eng::GameObject*> hits = eng::ui::UiEventSystem::RaycastAll(r.min + eng::Vector2{r.size.x * f.x, r.size.y * f.y});
        ASSERT_FALSE(hits.empty()) << name;
        EXPECT_EQ(hits[0]->GetComponentInParent<eng::ui::Selectable>(), b)
            << name << " is covered by " << hits[0]->transform().Path() << " at " << f.x << ", " << f.y;
      }
      for (eng::ui::Selectable* other : buttons) {
        if (other == b) continue;
        EXPECT_TRUE(Apart(r, other->GetComponent<eng::ui::RectTransform>()->ScreenRect()))
            << name << " overlaps " << other->transform().Path();
      }
    }
    for (eng::ui::Text* t : Object("").GetComponentsInChildren<eng::ui::Text>()) {
      const float size = t->fontSize;
      const bool body = size >= 36 && size <= 40, button = size >= 48 && size <= 56, title = size >= 72 && size <= 96;
      EXPECT_TRUE(body || button || title) << what << ": " << t->transform().Path() << " at " << size;
    }
  }

  int width = 0, height = 0;  // the game's area
};

TEST_P(Layout, HomeWithItsSettingsUnfolded) {
  LaunchOnScreen();
  ASSERT_TRUE(Click("Home/BtnSetting"));
  Step(0.5f);
  CheckScreen("home", "Home");
}

TEST_P(Layout, TheLevelList) {
  game::SectionSettings::SetLastLevel(12);
  LaunchOnScreen();
  ASSERT_TRUE(Click("Home/BtnLevels"));
  Step(1);
  ASSERT_TRUE(Shown("LevelSelect"));
  CheckScreen("level list", "LevelSelect", "LevelSelect/Container/ScrollView");
}

TEST_P(Layout, TheInGameBarWithItsBottomButtonsAndTheItemOffer) {
  game::SectionSettings::SetLastLevel(4);  // level 3 opens with the new-item offer over the bar
  Launch(width, height);
  ASSERT_TRUE(Shown("GamePlay/BottomBtn"));
  Object("GamePlay/UnlockRandomItem").SetActive(true);  // whether it shows is drawn at random
  Step(0.5f);
  CheckScreen("in-game bar", "GamePlay");
}

TEST_P(Layout, TheWinAndTheLosePopups) {
  for (bool win : {true, false}) {
    game::SectionSettings::SetLastLevel(4);
    LaunchOnScreen();
    ASSERT_TRUE(Click("Home/BtnPlay"));
    Step(1);
    Shoot(win ? kGoal : kSky);
    const char* popup = win ? "WinPopup" : "LosePopup";
    ASSERT_TRUE(StepUntil([&] { return Shown(popup); }, 6)) << popup;
    Step(1.5f);
    CheckScreen(popup, popup);
  }
}

TEST_P(Layout, TheRatingPromptOverHome) {
  LaunchOnScreen();
  game::RateController::instance->ShowRatePopup();
  Step(1.5f);
  CheckScreen("rating prompt", "RatePopup");
  EXPECT_FALSE(Click("Home/BtnPlay")) << "the dim panel keeps the screen below from taking taps";
}

TEST_P(Layout, TheShop) {
  LaunchOnScreen();
  ASSERT_TRUE(Click("Home/BtnShop"));
  Step(1);
  CheckScreen("shop", "ShopPopup", "ShopPopup/Container/Panel/HatTab");
}

// The sky is one vertical gradient: on any row the play field's outermost columns match the
// columns beside them, or the camera's clear colour shows through as a darker line.
TEST_F(GameScene, TheSkyReachesBothSideEdgesOfThePlayField) {
  const struct {
    int width, height;
  } shapes[] = {{540, 960}, {540, 1170}, {600, 960}, {720, 960}};
  for (const auto& s : shapes) {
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

INSTANTIATE_TEST_SUITE_P(Windows, Layout,
                         ::testing::Values(WindowShape{"9x16", 540, 960}, WindowShape{"9x19_5", 540, 1170},
                                           WindowShape{"9x21", 540, 1260}, WindowShape{"3x4", 768, 1024},
                                           WindowShape{"desktop1366x768", 1366, 768}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ui_game_test
