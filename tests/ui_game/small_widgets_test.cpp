// Toasts and the play-field scaling.
#include "engine/ui/text.h"
#include "game/ui/scale_level_play.h"
#include "game/ui/toast_util.h"
#include "ui_game/game_scene_fixture.h"

namespace ui_game_test {
namespace {

using game::ToastUtil;
using Position = ToastUtil::Position;

// Launches the scene as for a returning player before each test and finds toasts by the root name
// "Message". Panel and Shown go through the static currentClone, so they need a toast that is up.
class Toasts : public GameScene {
 protected:
  void SetUp() override { LaunchReturning(); }
  void TearDown() override {
    // Both members are static and outlive the fixture, so without this reset a test that switched
    // toasts on would carry the switch and its clone into the next test.
    ToastUtil::useToastUtil = false;
    ToastUtil::currentClone = nullptr;
  }
  // The toasts at the top level of the scene.
  int Count() const {
    int n = 0;
    // A root that is listed but already destroyed is not counted, which lets a test check a
    // replacement within the same frame.
    for (eng::GameObject* root : scene->Roots()) n += root->name() == "Message" && !root->IsDestroyed();
    return n;
  }
  eng::ui::RectTransform& Panel() const {
    return *ToastUtil::currentClone->transform().GetChild(0)->gameObject().GetComponent<eng::ui::RectTransform>();
  }
  const std::string& Shown() const {
    return ToastUtil::currentClone->transform().Find("Panel/Content/Text")->gameObject().GetComponent<eng::ui::Text>()->text;
  }
};

TEST_F(Toasts, SwitchedOffNothingIsShownOrMoved) {
  ToastUtil::ShowMessage("Saved", Position::Center, 2);
  EXPECT_EQ(Count(), 0);
  EXPECT_TRUE(ToastUtil::currentClone.IsNull());
  eng::ui::RectTransform& rect = Rect("Home/BtnPlay");
  // Copies, because rect is a reference and would otherwise be compared with itself.
  const eng::Vector2 anchor = rect.anchorMin, at = rect.anchoredPosition;
  ToastUtil::SetPosition(rect, Position::Top);
  EXPECT_EQ(rect.anchorMin, anchor);
  EXPECT_EQ(rect.anchoredPosition, at);
}

TEST_F(Toasts, AToastShowsItsTextAtItsPlaceAndRemovesItselfAfterItsTime) {
  ToastUtil::useToastUtil = true;
  ToastUtil::ShowMessage("Level skipped", Position::Bottom, 2);
  // Stops the test on failure, because the checks below dereference currentClone.
  ASSERT_EQ(Count(), 1);
  EXPECT_EQ(Shown(), "Level skipped");
  EXPECT_EQ(Panel().anchorMin, (eng::Vector2{0.5f, 0}));
  EXPECT_EQ(Panel().anchorMax, (eng::Vector2{0.5f, 0}));
  EXPECT_EQ(Panel().anchoredPosition, (eng::Vector2{0.5f, 100}));
  // One frame short of its 2 seconds the toast is still up; the two frames stepped next end one
  // frame past them.
  Step(2 - kFrame);
  EXPECT_EQ(Count(), 1);
  Step(2 * kFrame);
  EXPECT_EQ(Count(), 0);
  EXPECT_FALSE(ToastUtil::currentClone);
}

TEST_F(Toasts, ASecondToastReplacesTheFirstAtOnceAndKeepsItsOwnTime) {
  ToastUtil::useToastUtil = true;
  ToastUtil::ShowMessage("First", Position::Top, 1);
  // The second toast starts 0.5 s into the first one's second, so the first removal falls due
  // while the second is showing.
  Step(0.5f);
  ToastUtil::ShowMessage("Second", Position::Center, 2);
  EXPECT_EQ(Count(), 1) << "the first is gone in the same frame";
  EXPECT_EQ(Shown(), "Second");
  Step(1);  // the first toast's removal comes and finds nothing
  EXPECT_EQ(Count(), 1);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
  // This makes 2.1 s since the second toast appeared, just past its own 2 seconds.
  Step(1.1f);
  EXPECT_EQ(Count(), 0);
}

// The one anchor is expected for both anchorMin and anchorMax, and the y offset points inwards:
// -100 from the top edge, 100 from the bottom.
struct PlaceCase {
  Position position;
  eng::Vector2 anchor;
  eng::Vector2 anchoredPosition;
};

class ToastPlaces : public Toasts, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(ToastPlaces, PlacesByBothAnchorsAndAnOffsetFromTheEdge) {
  ToastUtil::useToastUtil = true;
  eng::ui::RectTransform& rect = Rect("Home/BtnPlay");
  // These start values match none of the three places, so a rectangle left alone can be told from
  // a placed one.
  rect.SetAnchors({0.2f, 0.3f}, {0.2f, 0.3f});
  rect.SetAnchoredPosition({7, 9});
  const PlaceCase& c = GetParam();
  ToastUtil::SetPosition(rect, c.position);
  EXPECT_EQ(rect.anchorMin, c.anchor);
  EXPECT_EQ(rect.anchorMax, c.anchor);
  EXPECT_EQ(rect.anchoredPosition, c.anchoredPosition);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ToastPlaces,
    ::testing::Values(PlaceCase{Position::Top, {0.5f, 1}, {0.5f, -100}},
                      PlaceCase{Position::Center, {0.5f, 0.5f}, {0.5f, 0}},
                      PlaceCase{Position::Bottom, {0.5f, 0}, {0.5f, 100}},
                      // any other value leaves the rectangle alone
                      PlaceCase{static_cast<Position>(3), {0.2f, 0.3f}, {7, 9}}));

// scaleheight is width / height divided by 1/2, and scale is that value capped at 1: 540 x 960
// gives 0.5625 / 0.5 = 1.125 and scale 1, while 540 x 1170 gives 0.4615 / 0.5 = 0.923 for both.
struct ScreenCase {
  int width, height;
  float scaleheight;
  float scale;
};

class PlayFieldScale : public GameScene, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(PlayFieldScale, ShrinksThePlayFieldOnlyOnScreensNarrowerThanOneToTwo) {
  const ScreenCase& c = GetParam();
  LaunchReturning(c.width, c.height);
  eng::GameObject* parent = scene->Find("Game/LevelParent");
  ASSERT_NE(parent, nullptr);
  // The component keeps the uncapped ratio, so this can be above 1 while the transform stays at 1.
  EXPECT_NEAR(parent->GetComponent<game::ScaleLevelPlay>()->scaleheight, c.scaleheight, 1e-4f);
  EXPECT_NEAR(parent->transform().localScale().x, c.scale, 1e-4f);
  EXPECT_NEAR(parent->transform().localScale().y, c.scale, 1e-4f);
  EXPECT_NEAR(parent->transform().localScale().z, c.scale, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Screens, PlayFieldScale,
                         ::testing::Values(ScreenCase{540, 960, 1.125f, 1}, ScreenCase{540, 1080, 1, 1},
                                           ScreenCase{540, 1170, 0.923077f, 0.923077f}));

}  // namespace
}  // namespace ui_game_test
