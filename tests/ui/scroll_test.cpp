// Scroll views: drags that take over presses, springs at the edges, inertia, positions.
#include "engine/ui/event_system.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

using eng::Vector2;
using eng::ui::MovementType;
using eng::ui::ScrollRect;

// A vertical view 600 × 800 canvas units (300 × 400 pixels) at the screen's centre, over a
// content 2000 units tall hanging from its top, with a button across the content's top.
constexpr const char* kLayout = R"({
  "name": "Canvas",
  "components": [{"component": "Canvas"}, {"component": "CanvasScaler"}, {"component": "ClickProbe"}],
  "children": [
    {"name": "Scroll",
     "components": [
       {"component": "RectTransform", "sizeDelta": [600, 800]},
       {"component": "Image", "color": "#FFFFFF"},
       {"component": "RectMask2D"},
       {"component": "ScrollRect", "content": {"ref": "Scroll/Content", "component": "RectTransform"}, "horizontal": false,
        "onBeginDrag": [{"ref": "", "component": "ClickProbe", "method": "OnClick"}]}
     ],
     "children": [
       {"name": "Content",
        "components": [{"component": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                        "sizeDelta": [0, 2000]}],
        "children": [
          {"name": "Button",
           "components": [
             {"component": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
              "sizeDelta": [0, 400]},
             {"component": "Image", "color": "#52B788"},
             {"component": "Button"}
           ]}
        ]}
     ]}
  ]
})";

// On the button, inside the view's top.
constexpr Vector2 kOnButton{270, 630};

class ScrollTest : public UiFixture {
 protected:
  void SetUp() override {
    ASSERT_NE(Load(kLayout), nullptr);
    scroll = scene.Find("Canvas/Scroll")->GetComponent<ScrollRect>();
    content = scroll->content.Get();
    button = scene.Find("Canvas/Scroll/Content/Button")->GetComponent<eng::ui::Button>();
    probe = scene.Find("Canvas")->GetComponent<ClickProbe>();
    button->AddListener(*probe, [this] { ++clicks; });
    Frame();
  }
  float ContentY() const { return content->anchoredPosition.y; }

  ScrollRect* scroll = nullptr;
  eng::ui::RectTransform* content = nullptr;
  eng::ui::Button* button = nullptr;
  ClickProbe* probe = nullptr;
  int clicks = 0;
};

TEST_F(ScrollTest, ADragOverAButtonScrollsInsteadOfClicking) {
  int begun = 0, ended = 0;
  scroll->AddBeginDragListener(*probe, [&] { ++begun; });
  scroll->AddEndDragListener(*probe, [&] { ++ended; });
  Drag(kOnButton, kOnButton + Vector2{0, 100});  // 100 pixels up: 200 canvas units
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(probe->clicks, 1);  // the authored begin-drag action
  EXPECT_EQ(begun, 1);
  EXPECT_EQ(ended, 1);
  EXPECT_GE(ContentY(), 200.0f);  // it followed the finger, and may glide on

  // A move inside the threshold (20 canvas units, 10 pixels) is still a tap.
  scroll->StopMovement();
  float before = ContentY();
  Drag(kOnButton, kOnButton + Vector2{0, 6});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(ContentY(), before);
}

TEST_F(ScrollTest, ElasticPullsBackAfterAnOverpull) {
  Down(kOnButton);
  for (int i = 1; i <= 6; ++i) MoveTo(kOnButton - Vector2{0, 50.0f * i});  // 600 units down, past the top
  float pulled = ContentY();
  EXPECT_LT(pulled, -50.0f);
  EXPECT_GT(pulled, -600.0f);  // resists: shows less than the finger moved
  Up(kOnButton - Vector2{0, 300});
  Frames(60);
  EXPECT_NEAR(ContentY(), 0.0f, 0.5f);
  EXPECT_EQ(scroll->velocity(), (Vector2{}));
}

TEST_F(ScrollTest, ClampedNeverPassesTheEdges) {
  scroll->movementType = MovementType::Clamped;
  Down(kOnButton);
  for (int i = 1; i <= 6; ++i) {
    MoveTo(kOnButton - Vector2{0, 50.0f * i});
    EXPECT_EQ(ContentY(), 0.0f);
  }
  Up(kOnButton - Vector2{0, 300});
  // A fast flick towards the far end stops exactly at it: content top 1200 above the view's top.
  Drag(kOnButton - Vector2{0, 150}, kOnButton + Vector2{0, 150}, 2);
  for (int i = 0; i < 120; ++i) {
    Frame();
    EXPECT_LE(ContentY(), 1200.001f);
  }
  EXPECT_NEAR(ContentY(), 1200.0f, 1e-3f);
}

TEST_F(ScrollTest, InertiaGlidesOnAndSlowsDown) {
  Drag(kOnButton - Vector2{0, 100}, kOnButton, 4);  // 200 units in 4 frames
  float released = ContentY();
  float v0 = scroll->velocity().y;
  EXPECT_GT(v0, 0.0f);
  Frames(10);
  EXPECT_GT(ContentY(), released);
  EXPECT_LT(scroll->velocity().y, v0);
  for (int i = 0; i < 120; ++i) Frame(0.05f);
  EXPECT_EQ(scroll->velocity(), (Vector2{}));

  scroll->inertia = false;
  scroll->SetVerticalNormalizedPosition(0.5f);
  Frame();
  Drag(kOnButton - Vector2{0, 100}, kOnButton, 4);
  float stopped = ContentY();
  Frames(5);
  EXPECT_EQ(ContentY(), stopped);
}

TEST_F(ScrollTest, NormalizedPositionRunsFromBottomToTop) {
  std::vector<Vector2> seen;
  scroll->AddValueChangedListener(*probe, [&](Vector2 p) { seen.push_back(p); });
  EXPECT_EQ(scroll->normalizedPosition().y, 1.0f);  // at the top
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_EQ(ContentY(), 1200.0f);  // 2000 tall in an 800 view
  scroll->SetVerticalNormalizedPosition(0.25f);
  EXPECT_EQ(ContentY(), 900.0f);
  EXPECT_TRUE(seen.empty());  // told at the end of the frame
  Frame();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NEAR(seen[0].y, 0.25f, 1e-5f);
  Frame();
  EXPECT_EQ(seen.size(), 1u);  // only when it moves
}

}  // namespace
}  // namespace ui_test
