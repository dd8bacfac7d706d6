/*
 * Feeds pointer events to an InputManager and checks the notices it sends, the points and times it
 * records, and the colliders it finds under the pointer. The manager comes from a JSON template
 * that binds its events to a counting component on the same object. Each test frame first moves a
 * hand-driven wall clock and then ticks with the events, so swipe timing is exact and does not
 * depend on how fast the test runs.
 */
#include "game/core/input/input_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/content/instantiate.h"
#include "engine/content/template.h"
#include "engine/physics/collider_2d.h"
#include "game_core/play_fixture.h"

namespace {

using core_test::PlayFixture;

// Counts the notices bound to it.
class Notices final : public eng::Component {
 public:
  // Holds only notices that have arrived; one that never came has no entry and reads as zero
  // through Count.
  std::map<std::string, int> count;
  // The names given here are the ones the template's "method" entries use, so the two lists must
  // stay in step. Being a member, this can register the private handlers below.
  static void Describe(eng::Fields<Notices>& f) {
    f.Method("Down", &Notices::Down)
        .Method("Enter", &Notices::Enter)
        .Method("Up", &Notices::Up)
        .Method("Left", &Notices::Left)
        .Method("Right", &Notices::Right)
        .Method("SwipeUp", &Notices::SwipeUp)
        .Method("SwipeDown", &Notices::SwipeDown);
  }

 private:
  void Down() { ++count["down"]; }
  void Enter() { ++count["enter"]; }
  void Up() { ++count["up"]; }
  void Left() { ++count["left"]; }
  void Right() { ++count["right"]; }
  void SwipeUp() { ++count["swipeUp"]; }
  void SwipeDown() { ++count["swipeDown"]; }
};

// Both components sit on one object, and the three mouse events and four swipes are each bound to
// their own counter, so a notice sent to the wrong event shows up under the wrong name.
constexpr const char* kInputTemplate = R"({
  "name": "Input",
  "components": [
    {"component": "Notices"},
    {"component": "InputManager",
     "OnMouseDown": [{"ref": "", "component": "Notices", "method": "Down"}],
     "OnMouseEnter": [{"ref": "", "component": "Notices", "method": "Enter"}],
     "OnMouseUp": [{"ref": "", "component": "Notices", "method": "Up"}],
     "OnSwipeLeft": [{"ref": "", "component": "Notices", "method": "Left"}],
     "OnSwipeRight": [{"ref": "", "component": "Notices", "method": "Right"}],
     "OnSwipeUp": [{"ref": "", "component": "Notices", "method": "SwipeUp"}],
     "OnSwipeDown": [{"ref": "", "component": "Notices", "method": "SwipeDown"}]}]
})";

void ExpectNear(eng::Vector3 actual, eng::Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class InputManagerTest : public PlayFixture {
 protected:
  void SetUp() override {
    // The type must be registered before the template is instantiated, as the template refers to
    // it only by name.
    eng::ComponentRegistry::Global().Add<Notices>();
    // The manager's finger times come from this clock and not from frame time, so a test can place
    // a frame exactly inside or outside the swipe window.
    eng::Time::SetWallClock([this] { return now; });
    MakeGameScene();
    eng::GameObject* go = eng::Instantiate(*eng::Template::Parse(kInputTemplate, "input test"));
    ASSERT_NE(go, nullptr);
    input = go->GetComponent<game::InputManager>();
    notices = go->GetComponent<Notices>();
    Tick();
  }
  // One frame at window pixel (x, y), `seconds` of wall clock after the previous one.
  void Frame(const std::function<void()>& feed, double seconds = 0.05) {
    // The clock moves before the tick, so whatever the manager records in this frame equals the
    // new value of now.
    now += seconds;
    Tick(feed);
  }
  int Count(const std::string& notice) const {
    return notices->count.contains(notice) ? notices->count.at(notice) : 0;
  }

  double now = 1000;
  game::InputManager* input = nullptr;
  Notices* notices = nullptr;
};

// The release is held back until the next frame, so that a listener sees the two in separate
// frames. The pointer was never held over a frame, so Enter must not fire.
TEST_F(InputManagerTest, APressAndReleaseInOneFrameReportOnlyThePressThatFrame) {
  Frame([] {
    eng::Input::PointerDown(100, 200);
    eng::Input::PointerUp(100, 200);
  });
  EXPECT_EQ(Count("down"), 1);
  EXPECT_EQ(Count("up"), 0);
  Frame({});
  EXPECT_EQ(Count("up"), 1);
  EXPECT_EQ(Count("enter"), 0);
}

// Window y runs down and screen y runs up: on a screen 1920 high, 860 becomes 1060. The world has
// its origin at the screen's centre, (540, 960), with 100 pixels to a unit, so (640, 1060) is (1,
// 1), and window point (340, 1160) is screen (340, 760) and world (-2, -2).
TEST_F(InputManagerTest, ThePressKeepsItsScreenAndWorldPointAndEachHeldFrameItsOwn) {
  Frame([] { eng::Input::PointerDown(640, 860); });  // world (1, 1)
  EXPECT_EQ(input->fingerDown, (eng::Vector3{640, 1060, 0}));
  EXPECT_EQ(input->fingerUp, (eng::Vector2{640, 1060}));
  EXPECT_EQ(input->fingerDownTime, now);
  ExpectNear(input->initialWorldFingerDown.xy(), {1, 1});
  Frame([] { eng::Input::PointerMove(340, 1160); });  // world (-2, -2)
  EXPECT_EQ(Count("enter"), 1);
  ExpectNear(input->runtimeWorldFingerDown.xy(), {-2, -2});
  ExpectNear(input->initialWorldFingerDown.xy(), {1, 1});
  EXPECT_EQ(input->fingerUpTime, now);
  ExpectNear(input->MousePosToWorld(), {-2, -2, 80});
}

struct SwipeCase {
  const char* name;
  float dx, dy;         // screen pixels between the press and the first held frame, y up
  double afterSeconds;  // wall clock from the press
  std::map<std::string, int> swipes;
};

class InputManagerSwipe : public InputManagerTest,
                          public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(InputManagerSwipe, AMoveOfMoreThanTenPixelsWithinThreeTenthsOfASecondIsASwipe) {
  const SwipeCase& c = GetParam();
  Frame([] { eng::Input::PointerDown(500, 1000); });
  // dy is given upwards while window y grows downwards, hence the minus sign.
  Frame([&c] { eng::Input::PointerMove(500 + c.dx, 1000 - c.dy); }, c.afterSeconds);
  // Gathers just the directions that fired, so the comparison also fails on a swipe that was not
  // expected.
  std::map<std::string, int> swipes;
  for (const char* s : {"left", "right", "swipeUp", "swipeDown"})
    if (Count(s)) swipes[s] = Count(s);
  EXPECT_EQ(swipes, c.swipes);
}

// The limits are tested from both sides: 10 pixels are too few and 11 enough, 0.3 s is still in
// time and 0.31 s is not. The axes are judged separately, so the diagonal move sends two notices.
INSTANTIATE_TEST_SUITE_P(
    Table, InputManagerSwipe,
    ::testing::Values(SwipeCase{"Right", 12, 0, 0.1, {{"right", 1}}},
                      SwipeCase{"TooLate", 12, 0, 0.31, {}},
                      SwipeCase{"TenIsNotEnough", -10, 10, 0.1, {}},
                      SwipeCase{"Left", -11, 0, 0.1, {{"left", 1}}},
                      SwipeCase{"Diagonal", 15, 15, 0.1, {{"right", 1}, {"swipeUp", 1}}},
                      SwipeCase{"Down", 0, -40, 0.3, {{"swipeDown", 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The move to 520 is 20 pixels and counts; 525 is 5 further and does not, but becomes the new
// reference; 545 is 20 from there and counts again. Those frames end 0.15 s after the press. The
// next comes at 0.35 s, so its 55 pixels are not checked and the reference stays at 545.
TEST_F(InputManagerTest, EachSwipeCheckComparesWithThePreviousHeldFrame) {
  Frame([] { eng::Input::PointerDown(500, 1000); });
  Frame([] { eng::Input::PointerMove(520, 1000); });
  Frame([] { eng::Input::PointerMove(525, 1000); });  // 5 from the last check
  Frame([] { eng::Input::PointerMove(545, 1000); });
  EXPECT_EQ(Count("right"), 2);
  Frame([] { eng::Input::PointerMove(600, 1000); }, 0.2);  // past 0.3 s from the press
  EXPECT_EQ(Count("right"), 2);
  EXPECT_EQ(input->fingerUp.x, 545) << "a late check leaves the last point";
}

// With false the lookup uses the point of the press, over Plain, and with true the current held
// point, over Target. The third form takes a world point directly. A collider whose object lacks
// the type gives null, the same as empty space.
TEST_F(InputManagerTest, GetTouchObjectFindsTheFirstColliderCarryingTheType) {
  auto block = [this](const char* name, eng::Vector2 at) -> eng::GameObject& {
    eng::GameObject& go = scene.CreateGameObject(name);
    go.transform().SetPosition(at);
    go.AddComponent<eng::BoxCollider2D>();
    return go;
  };
  block("Plain", {1, 1});
  block("Target", {-2, -2}).AddComponent<Notices>();
  Frame([] { eng::Input::PointerDown(640, 860); });   // over Plain
  Frame([] { eng::Input::PointerMove(340, 1160); });  // over Target
  EXPECT_EQ(input->GetTouchObject<Notices>(false), nullptr) << "a collider without the type";
  ASSERT_NE(input->GetTouchObject<Notices>(true), nullptr);
  EXPECT_EQ(input->GetTouchObject<Notices>(true)->gameObject().name(), "Target");
  EXPECT_EQ(input->GetTouchObject<Notices>(eng::Vector3{5, 5, 0}), nullptr) << "empty space";
}

}  // namespace
