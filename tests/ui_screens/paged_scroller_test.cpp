/*
 * Runs a three-page pager in a small scene parsed from JSON and checks which page a drag ends on
 * and how the view gets there. Simulated pointer events go into eng::Input and each scene tick
 * hands them on: the ScrollRect follows the pointer, and the InputManager tells the pager about
 * press and release. On release the pager picks at most one page forward or back, then glides to
 * it or, with reduced motion, cuts to it. Input, time and the reduced motion source are shared by
 * the whole process, so the tests put them back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/register_engine_components.h"
#include "engine/content/instantiate.h"
#include "engine/content/template.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/tween/motion.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "game/setup/game_setup.h"
#include "game/ui/paged/dot_item.h"
#include "game/ui/paged/episodes_scroller.h"
#include "game/ui/paged/scroll_rect_extension.h"
#include "game/ui/register_screen_components.h"

namespace {

// A pager 400 units wide over three pages of 400 (so the view's normalized position moves 1/800
// per unit dragged), its three dots, a panel beside it, and the InputManager whose press and
// release notices drive it. No screen: the canvas is 1080 x 1920 units, one per pixel, and the
// pager sits in its middle.
constexpr const char* kPager = R"({
  "name": "Root",
  "children": [
    {"name": "Input", "components": [{"component": "InputManager",
      "OnMouseDown": [{"ref": "Canvas/Pager", "component": "EpisodesScroller", "method": "MouseDown"}],
      "OnMouseUp": [{"ref": "Canvas/Pager", "component": "EpisodesScroller", "method": "MouseUp"}]}]},
    {"name": "Canvas", "components": [{"component": "Canvas"}, {"component": "CanvasScaler"}], "children": [
      {"name": "Pager", "components": [
        {"component": "RectTransform", "sizeDelta": [400, 300]},
        {"component": "Image"}, {"component": "RectMask2D"},
        {"component": "ScrollRect", "content": "Canvas/Pager/Content", "horizontal": true, "vertical": false,
         "movementType": "Unrestricted", "inertia": false, "dragThreshold": 0},
        {"component": "EpisodesScroller", "inputManager": "Input", "scrollRect": "Canvas/Pager",
         "dots": ["Canvas/Dots/Dot0", "Canvas/Dots/Dot1", "Canvas/Dots/Dot2"]}],
       "children": [{"name": "Content", "components": [
           {"component": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5], "sizeDelta": [1200, 0]}],
         "children": [
           {"name": "Page0", "components": [{"component": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "anchoredPosition": [200, 0], "sizeDelta": [400, 300]}, {"component": "Image", "raycastTarget": false}]},
           {"name": "Page1", "components": [{"component": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "anchoredPosition": [600, 0], "sizeDelta": [400, 300]}, {"component": "Image", "raycastTarget": false}]},
           {"name": "Page2", "components": [{"component": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "anchoredPosition": [1000, 0], "sizeDelta": [400, 300]}, {"component": "Image", "raycastTarget": false}]}]}]},
      {"name": "Dots", "components": [{"component": "RectTransform", "anchoredPosition": [0, -220], "sizeDelta": [160, 40]}], "children": [
        {"name": "Dot0", "components": [{"component": "RectTransform", "anchoredPosition": [-50, 0], "sizeDelta": [40, 40]}, {"component": "Image"},
          {"component": "DotItem", "image": "Canvas/Dots/Dot0", "enableSprite": "UI/LevelSelect/dot-on", "disableSprite": "UI/LevelSelect/dot-off"}]},
        {"name": "Dot1", "components": [{"component": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [40, 40]}, {"component": "Image"},
          {"component": "DotItem", "image": "Canvas/Dots/Dot1", "enableSprite": "UI/LevelSelect/dot-on", "disableSprite": "UI/LevelSelect/dot-off"}]},
        {"name": "Dot2", "components": [{"component": "RectTransform", "anchoredPosition": [50, 0], "sizeDelta": [40, 40]}, {"component": "Image"},
          {"component": "DotItem", "image": "Canvas/Dots/Dot2", "enableSprite": "UI/LevelSelect/dot-on", "disableSprite": "UI/LevelSelect/dot-off"}]}]},
      {"name": "Panel", "components": [{"component": "RectTransform", "anchoredPosition": [0, 500], "sizeDelta": [400, 200]}, {"component": "Image"}]}]}
  ]
})";

// A power of two, so adding up frame times in a float is exact: 0.25 seconds are 16 frames, with
// no rounding drift.
constexpr float kFrame = 1.0f / 64;
constexpr eng::Vector2 kPagerCentre{540, 960};  // screen pixels
// The panel lies 500 units above the canvas centre, hence 960 + 500, well outside the pager, which
// reaches only 150 units up from the centre.
constexpr eng::Vector2 kPanelCentre{540, 1460};

class PagedScrollerTest : public ::testing::Test {
 protected:
  // Order matters: the shared input and time are reset before the screen size is set, and the
  // component types are registered before the template that names them is parsed and instantiated.
  // A failed parse leaves `root` null and is reported by a non-fatal check, as a fatal one cannot
  // be used in a constructor. The closing tick gives the scene one frame without a pointer before
  // the test body starts.
  PagedScrollerTest() {
    eng::Time::Reset();
    eng::Input::Reset();
    eng::Input::SetScreenSize(1080, 1920);
    eng::RegisterEngineComponents(eng::ComponentRegistry::Global());
    game::RegisterGameComponents(eng::ComponentRegistry::Global());
    game::RegisterScreenComponents(eng::ComponentRegistry::Global());
    std::shared_ptr<eng::Template> t = eng::Template::Parse(kPager, "Pager.json");
    root = t ? eng::Instantiate(*t) : nullptr;
    EXPECT_NE(root, nullptr);
    pager = scene.FindObjectOfType<game::EpisodesScroller>();
    view = scene.FindObjectOfType<eng::ui::ScrollRect>();
    Tick();
  }
  // Leaves no held pointer and no advanced clock behind for the next test in the same process.
  ~PagedScrollerTest() override {
    eng::Input::Reset();
    eng::Time::Reset();
  }

  // One frame with a pointer event at a screen point (origin bottom-left).
  void Tick(void (*event)(float, float) = nullptr, eng::Vector2 at = {}) {
    eng::Input::BeginFrame();
    // Points here count up from the bottom, window pixels down from the top, so the panel's 1460
    // is passed on as 460. The event must come after BeginFrame and before the tick that handles
    // it. Without an event just time passes.
    if (event) event(at.x, 1920 - at.y);
    scene.Tick(kFrame);
  }
  void Press(eng::Vector2 at) { Tick(eng::Input::PointerDown, at); }
  void Release(eng::Vector2 at) { Tick(eng::Input::PointerUp, at); }
  // Presses on the pager, drags `dx` units in six steps and releases there.
  void Drag(float dx) {
    // A negative `dx` pulls the content left, towards later pages. Drag(-300) moves the pointer by
    // 50 units a frame and shifts the view by 300 / 800 = 0.375. The release comes at the last
    // point, so it adds no movement of its own.
    Press(kPagerCentre);
    for (int i = 1; i <= 6; ++i)
      Tick(eng::Input::PointerMove, kPagerCentre + eng::Vector2{dx * static_cast<float>(i) / 6, 0});
    Release(kPagerCentre + eng::Vector2{dx, 0});
  }
  // Runs whole frames until at least `seconds` have passed; a length that is no multiple of a
  // frame is rounded up.
  void Step(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) Tick();
  }
  // Pages 0, 1 and 2 rest at 0, 0.5 and 1. The view is unrestricted, so values below 0 and above 1
  // occur while dragging.
  float Position() const { return view->horizontalNormalizedPosition(); }
  // Which dots show the lit sprite, as "010".
  std::string Dots() const {
    std::string lit;
    // Compares the sprite each dot shows now with its lit one, so the result is what is on screen
    // and not what the pager's index claims.
    for (const auto& dot : pager->dots) lit += dot->image->sprite == dot->enableSprite ? '1' : '0';
    return lit;
  }
  // `i` must be 0, 1 or 2: the object found is used without a null check.
  eng::ui::RectTransform& Page(int i) const {
    return *scene.Find("Root/Canvas/Pager/Content/Page" + std::to_string(i))
                ->GetComponent<eng::ui::RectTransform>();
  }

  eng::Scene scene;
  eng::GameObject* root = nullptr;
  game::EpisodesScroller* pager = nullptr;
  eng::ui::ScrollRect* view = nullptr;
};

TEST_F(PagedScrollerTest, ADragPastTheFarEndMovesOnePageOnlyAndGlidesThere) {
  Press(kPagerCentre);
  // Eight moves of 130 units make 1040, which would put the view at 1040 / 800 = 1.3 if nothing
  // held it. The limit of 1.25 applies during the drag, before the release, and even from there
  // the next page is 1 and not 2.
  for (int i = 1; i <= 8; ++i)
    Tick(eng::Input::PointerMove, kPagerCentre - eng::Vector2{130.0f * static_cast<float>(i), 0});
  EXPECT_NEAR(Position(), 1.25f, 1e-4f) << "held at a quarter page past the end";
  EXPECT_EQ(pager->nextIndex, 1);
  Release(kPagerCentre - eng::Vector2{1040, 0});
  EXPECT_TRUE(pager->fixedPositionGlide.IsRunning());
  // The dots change as soon as the glide starts, while itemIndex is checked only after it has
  // ended.
  EXPECT_EQ(Dots(), "010");
  // `speed` serves as the length of the glide in seconds; the two extra frames make sure that its
  // end has been handled.
  Step(pager->speed + 2 * kFrame);
  EXPECT_FALSE(pager->fixedPositionGlide.IsRunning());
  EXPECT_EQ(pager->itemIndex, 1);
  EXPECT_NEAR(Position(), 0.5f, 0.01f);
}

TEST_F(PagedScrollerTest, WithReducedMotionTheReleaseCutsToThePageInsteadOfGliding) {
  // The source applies to the whole process. It is cleared at the end of the test, or later tests
  // would see cuts where they expect glides. The checks in between are non-fatal, so that line is
  // reached even when one fails.
  eng::Motion::SetReducedSource([] { return true; });
  Drag(-300);
  EXPECT_FALSE(pager->fixedPositionGlide.IsRunning());
  EXPECT_EQ(pager->itemIndex, 1);
  // Compared exactly, unlike after a glide: a cut sets the page's position in one go.
  EXPECT_EQ(Position(), 0.5f);
  EXPECT_EQ(Dots(), "010");
  Drag(5);  // a little way back: still the same page, and it stays there
  // 5 units are 5 / 800 = 0.00625 of the way, enough to count as a move, so the pager cuts back to
  // page 0.
  EXPECT_EQ(pager->itemIndex, 0);
  EXPECT_EQ(Position(), 0.0f);
  eng::Motion::SetReducedSource({});
}

TEST_F(PagedScrollerTest, ADragShorterThanTheToleranceGlidesBackToTheSamePage) {
  Drag(-3);  // 0.00375 of the way
  // This drag and the next one enclose the tolerance, which lies above 3 / 800 = 0.00375 and below
  // 5 / 800 = 0.00625. A change to the page width or the number of pages shifts both values.
  EXPECT_EQ(pager->nextIndex, 0);
  Step(pager->speed + 2 * kFrame);
  EXPECT_EQ(pager->itemIndex, 0);
  EXPECT_NEAR(Position(), 0, 0.001f);
  EXPECT_EQ(Dots(), "100");

  Drag(-5);  // 0.00625: just past it
  Step(pager->speed + 2 * kFrame);
  EXPECT_EQ(pager->itemIndex, 1);
  EXPECT_NEAR(Position(), 0.5f, 0.01f);
}

TEST_F(PagedScrollerTest, DragsGoBackAPageAndNotPastTheFirst) {
  Drag(-220);
  // Lets the glide to page 1 finish, so that the next drag starts from rest at 0.5.
  Step(1);
  ASSERT_EQ(pager->itemIndex, 1);
  Press(kPagerCentre);
  // 600 units to the right are 0.75 of the way, which takes the view from 0.5 to -0.25. The
  // release must then choose page 0, as there is none before it.
  for (int i = 1; i <= 6; ++i)
    Tick(eng::Input::PointerMove, kPagerCentre + eng::Vector2{100.0f * static_cast<float>(i), 0});
  EXPECT_NEAR(Position(), -0.25f, 1e-4f) << "held at a quarter page before the start";
  Release(kPagerCentre + eng::Vector2{600, 0});
  Step(1);
  EXPECT_EQ(pager->itemIndex, 0);
  EXPECT_NEAR(Position(), 0, 0.01f);
  EXPECT_EQ(Dots(), "100");
}

TEST_F(PagedScrollerTest, APressOutsideThePagerNeitherStartsNorEndsPaging) {
  // 0.3 lies between the resting places of pages 0 and 1, so a glide started by mistake would
  // visibly move the view.
  view->SetHorizontalNormalizedPosition(0.3f);
  Tick();
  Press(kPanelCentre);
  EXPECT_FALSE(pager->isMousePressed);
  Release(kPanelCentre);
  Step(0.25f);
  EXPECT_FALSE(pager->fixedPositionGlide.IsRunning());
  EXPECT_FLOAT_EQ(Position(), 0.3f);
}

TEST_F(PagedScrollerTest, APressDuringAGlideStopsItThereAndTheReleaseGlidesOnFromThere) {
  // The drag leaves the view at 220 / 800 = 0.275 and the glide heads for 0.5. After eight frames
  // it must be on its way between the two, which is what the bounds on `stopped` check.
  Drag(-220);
  Step(0.125f);
  ASSERT_TRUE(pager->fixedPositionGlide.IsRunning());
  Press(kPagerCentre);
  const float stopped = Position();
  EXPECT_GT(stopped, 0.3f);
  EXPECT_LT(stopped, 0.5f);
  EXPECT_FALSE(pager->fixedPositionGlide.IsRunning());
  // Sixteen frames with the pointer held down: the view must not creep on towards the page.
  Step(0.25f);
  EXPECT_FLOAT_EQ(Position(), stopped);
  Release(kPagerCentre);
  EXPECT_TRUE(pager->fixedPositionGlide.IsRunning());
  Step(pager->speed + 2 * kFrame);
  EXPECT_EQ(pager->itemIndex, 1) << "on to the page it was gliding to";
  EXPECT_NEAR(Position(), 0.5f, 0.01f);
}

TEST_F(PagedScrollerTest, CenterOnItemScrollsAnElementToTheMiddleAlongTheViewsAxisOnly) {
  const eng::Vector3 before = view->content->transform().localPosition();
  // Page 2 has its centre at 1000 in the content and the middle of the view is at 200, so the
  // content shifts by 800, the full range. For page 1 it is 600 - 200 = 400, half of it.
  game::ScrollRectExtension::CenterOnItem(*view, Page(2));
  EXPECT_NEAR(Position(), 1, 1e-4f);
  game::ScrollRectExtension::CenterOnItem(*view, Page(1));
  EXPECT_NEAR(Position(), 0.5f, 1e-4f);
  // The view scrolls only horizontally, so centring must leave the content's height where it was.
  EXPECT_FLOAT_EQ(view->content->transform().localPosition().y, before.y);
  EXPECT_NEAR(game::ScrollRectExtension::GetWidgetWorldPoint(Page(1)).x, kPagerCentre.x, 0.01f);
}

}  // namespace
