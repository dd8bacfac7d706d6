// Clicks through the pointer, through object paths, and what keeps a click from happening.
#include "engine/core/log.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

using eng::Vector2;
using eng::ui::Button;
using eng::ui::UiEventSystem;

// A button at the screen's centre, 200 × 100 pixels, bound to a probe beside the canvas.
constexpr const char* kLayout = R"({
  "name": "Canvas",
  "components": [{"component": "Canvas"}, {"component": "CanvasScaler"}, {"component": "ClickProbe"}],
  "children": [
    {"name": "Home", "components": [{"component": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
     "children": [
       {"name": "BtnPlay",
        "components": [
          {"component": "RectTransform", "sizeDelta": [400, 200]},
          {"component": "Image", "color": "#52B788"},
          {"component": "Button", "onClick": [{"ref": "", "component": "ClickProbe", "method": "OnClick"}]}
        ]}
     ]}
  ]
})";

constexpr Vector2 kCentre{270, 480};
// The button reaches 50 pixels above and below the centre, so a point 320 pixels away in y misses
// it.
constexpr Vector2 kOutside{270, 800};

class ButtonTest : public UiFixture {
 protected:
  void SetUp() override {
    eng::GameObject* canvas = Load(kLayout);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the pointers set below are
    // not used while null.
    ASSERT_NE(canvas, nullptr);
    probe = canvas->GetComponent<ClickProbe>();
    button = scene.Find("Canvas/Home/BtnPlay")->GetComponent<Button>();
    Frame();
  }
  ClickProbe* probe = nullptr;
  Button* button = nullptr;
};

TEST_F(ButtonTest, PressAndReleaseOverTheButtonInvokesItsActions) {
  int listened = 0;
  // The probe owns the listener here, so this click runs both the action authored in the layout
  // and one added in code.
  button->AddListener(*probe, [&] { ++listened; });
  Tap(kCentre);
  EXPECT_EQ(probe->clicks, 1);
  EXPECT_EQ(listened, 1);
  // The offset of 60, 30 stays within the button's half size of 100 × 50, so moving while pressed
  // doesn't cancel the click.
  Drag(kCentre, kCentre + Vector2{60, 30});  // still over the button, and no scroll view to take it
  EXPECT_EQ(probe->clicks, 2);
}

TEST_F(ButtonTest, PressAndReleaseOverDifferentPlacesIsNoClick) {
  Down(kCentre);
  MoveTo(kOutside);
  Up(kOutside);
  // The reverse case: a release over the button doesn't count when the press began elsewhere.
  Down(kOutside);
  MoveTo(kCentre);
  Up(kCentre);
  EXPECT_EQ(probe->clicks, 0);
}

TEST_F(ButtonTest, NoClickWhileNotInteractable) {
  button->interactable = false;
  Tap(kCentre);
  button->interactable = true;
  // The button's own flag is on again, so from here only the group on its parent can block the
  // click.
  auto& group = scene.Find("Canvas/Home")->AddComponent<eng::ui::CanvasGroup>();
  group.interactable = false;
  Tap(kCentre);
  EXPECT_EQ(probe->clicks, 0);
  // The disabled tint follows the group as well, although the button's own flag is true.
  EXPECT_EQ(button->targetGraphic->tint(), button->disabledColor);
  group.interactable = true;
  // The same tap now works, which shows that the flags were what stopped the earlier ones.
  Tap(kCentre);
  EXPECT_EQ(probe->clicks, 1);
}

TEST_F(ButtonTest, TintShowsPressAndHover) {
  eng::ui::Graphic& g = *button->targetGraphic;
  MoveTo(kOutside);
  EXPECT_EQ(g.tint(), button->normalColor);
  MoveTo(kCentre);
  EXPECT_EQ(g.tint(), button->highlightedColor);
  Down(kCentre);
  EXPECT_EQ(g.tint(), button->pressedColor);
  MoveTo(kOutside);  // held, but off the button
  // Leaving the button drops the pressed tint even though the pointer is still down.
  EXPECT_EQ(g.tint(), button->normalColor);
  Up(kOutside);
}

TEST_F(ButtonTest, AListenerWhoseOwnerIsDestroyedIsSkipped) {
  eng::GameObject& owner = scene.CreateGameObject("Owner");
  int listened = 0;
  button->AddListener(owner, [&] { ++listened; });
  eng::Destroy(owner);
  Tap(kCentre);
  EXPECT_EQ(listened, 0);
  // The click itself still happens: only the listener tied to the destroyed owner is left out.
  EXPECT_EQ(probe->clicks, 1);
}

TEST_F(ButtonTest, ClickPathClicksWhatAPlayerCouldClick) {
  eng::LogCapture log;
  EXPECT_TRUE(UiEventSystem::ClickPath("Canvas/Home/BtnPlay"));
  EXPECT_EQ(probe->clicks, 1);

  // A full-screen cover (a fade) over the button takes the click.
  auto& cover = MakeImage("Fade", *scene.Find("Canvas"), {}, {1080, 1920}, {0, 0, 0, 0});
  // The cover takes the click even with an all-zero colour, so being invisible doesn't let clicks
  // through.
  EXPECT_FALSE(UiEventSystem::ClickPath("Canvas/Home/BtnPlay"));
  // The cover has to go first, so that the next failure can only come from the inactive parent.
  cover.gameObject().SetActive(false);
  scene.Find("Canvas/Home")->SetActive(false);
  EXPECT_FALSE(UiEventSystem::ClickPath("Canvas/Home/BtnPlay"));
  EXPECT_FALSE(UiEventSystem::ClickPath("Canvas/Home/BtnNone"));
  // This object exists, unlike the one before it, but has nothing on it to click.
  EXPECT_FALSE(UiEventSystem::ClickPath("Canvas"));
  EXPECT_EQ(probe->clicks, 1);
  // One line for each of the four failures, so the successful click at the start logged nothing.
  EXPECT_EQ(log.Lines().size(), 4u);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, R"(ui: click on "Canvas/Home/BtnPlay": it is covered by "Canvas/Fade")"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, R"(ui: click on "Canvas/Home/BtnPlay": it is inactive or not interactable)"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, R"(ui: click on "Canvas/Home/BtnNone": no such object)"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, R"(ui: click on "Canvas": it has no button or toggle)"));
}

}  // namespace
}  // namespace ui_test
