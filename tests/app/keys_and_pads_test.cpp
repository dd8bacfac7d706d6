// Keys and a virtual game controller, pushed through SDL's queue, become Input controls and app
// actions; a pad is opened when plugged in and its held controls let go when it is pulled out.
#include "engine/app/keys_and_pads.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/sdl_controls.h"
#include "engine/app/app_actions.h"
#include "engine/core/log.h"
#include "engine/input/input.h"

namespace {

using eng::AppAction;
using eng::Control;
using eng::Input;

// The order of the members matters here because sdl's destructor still delivers events. C++
// destroys members from the last declared to the first, so actions is gone before sdl runs that
// final delivery, while log is still there.
class KeysAndPadsTest : public ::testing::Test {
 protected:
  KeysAndPadsTest() {
    Input::Reset();
    eng::SetAppActionHandler([this](AppAction a) { actions.push_back(a); });
  }
  ~KeysAndPadsTest() override {
    // The handler captures this and writes to actions. Clearing it here, before any member is
    // destroyed, keeps the events delivered by sdl's destructor from reaching a vector that no
    // longer exists.
    eng::SetAppActionHandler({});
    Input::Reset();
  }
  // A new frame: the edges reset, then the queued events come in.
  void Frame() {
    // BeginFrame has to come first: run after Deliver, it would wipe the down edges that the tests
    // look for.
    Input::BeginFrame();
    sdl.Deliver();
  }

  eng::LogCapture log;
  test::SdlControls sdl;
  std::vector<AppAction> actions;
};

TEST_F(KeysAndPadsTest, KeysBecomeControlsHeldUntilLetGo) {
  const struct {
    SDL_Scancode code;
    Control control;
  } cases[] = {
      {SDL_SCANCODE_LEFT, Control::Left},    {SDL_SCANCODE_A, Control::Left},
      {SDL_SCANCODE_RIGHT, Control::Right},  {SDL_SCANCODE_D, Control::Right},
      {SDL_SCANCODE_UP, Control::Up},        {SDL_SCANCODE_DOWN, Control::Down},
      {SDL_SCANCODE_LSHIFT, Control::Fine},  {SDL_SCANCODE_RSHIFT, Control::Fine},
      {SDL_SCANCODE_SPACE, Control::Submit}, {SDL_SCANCODE_RETURN, Control::Submit},
      {SDL_SCANCODE_KP_ENTER, Control::Submit}, {SDL_SCANCODE_TAB, Control::Next},
  };
  // Several rows share a control, such as the left arrow and A for Left. Each row ends with its
  // key released, so the next row can see a fresh down edge on the same control.
  for (const auto& c : cases) {
    SCOPED_TRACE(SDL_GetScancodeName(c.code));
    sdl.Key(c.code, true);
    Frame();
    EXPECT_TRUE(Input::GetControlDown(c.control));
    EXPECT_TRUE(Input::GetControl(c.control));
    sdl.Key(c.code, true, true);  // the system's repeat is not a new press
    Frame();
    EXPECT_FALSE(Input::GetControlDown(c.control));
    EXPECT_TRUE(Input::GetControl(c.control));
    sdl.Key(c.code, false);
    Frame();
    EXPECT_FALSE(Input::GetControl(c.control));
  }
  // None of the keys in the table may double as an app action.
  EXPECT_TRUE(actions.empty());
}

TEST_F(KeysAndPadsTest, AKeyPressedAndLetGoBetweenTwoFramesIsSeenForOneFrame) {
  sdl.Key(SDL_SCANCODE_SPACE, true);
  sdl.Key(SDL_SCANCODE_SPACE, false);
  // Press and release arrive in one delivery, yet the control must still read as held for this
  // frame. The release shows only from the next Frame on.
  Frame();
  EXPECT_TRUE(Input::GetControlDown(Control::Submit));
  EXPECT_TRUE(Input::GetControl(Control::Submit));
  Frame();
  EXPECT_FALSE(Input::GetControl(Control::Submit));
  EXPECT_FALSE(Input::GetControlDown(Control::Submit));
}

TEST_F(KeysAndPadsTest, APadPluggedInDrivesTheControlsAndItsBackAndStartAreAppActions) {
  sdl.PlugPad();
  Frame();
  ASSERT_EQ(sdl.keys.PadCount(), 1);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "input: game controller \"Test pad\" connected"));

  const struct {
    SDL_GameControllerButton button;
    Control control;
  } buttons[] = {
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Control::Left}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Control::Right},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, Control::Up},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Control::Down},
      {SDL_CONTROLLER_BUTTON_A, Control::Submit},       {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Control::Next},
  };
  for (const auto& b : buttons) {
    SCOPED_TRACE(static_cast<int>(b.button));
    sdl.PadButton(b.button, true);
    Frame();
    EXPECT_TRUE(Input::GetControlDown(b.control));
    sdl.PadButton(b.button, false);
    Frame();
    EXPECT_FALSE(Input::GetControl(b.control));
  }
  // Both buttons go down before a single Frame, so one delivery brings both actions, Back ahead of
  // Pause.
  sdl.PadButton(SDL_CONTROLLER_BUTTON_B, true);
  sdl.PadButton(SDL_CONTROLLER_BUTTON_START, true);
  Frame();
  EXPECT_EQ(actions, (std::vector<AppAction>{AppAction::Back, AppAction::Pause}));

  // The helper rounds 0.5 to 16384 out of 32767, so the value read back is compared with a
  // tolerance.
  sdl.PadStick({0.5f, -1});
  Frame();
  EXPECT_NEAR(Input::stick().x, 0.5f, 1e-3f);
  EXPECT_NEAR(Input::stick().y, -1, 1e-3f) << "the stick's y is up";
}

TEST_F(KeysAndPadsTest, PullingThePadOutLetsGoOfWhatItHeld) {
  sdl.PlugPad();
  Frame();
  sdl.PadButton(SDL_CONTROLLER_BUTTON_A, true);
  sdl.PadStick({1, 0});
  Frame();
  // Without this check the test could pass on a control that was never held.
  ASSERT_TRUE(Input::GetControl(Control::Submit));
  // The test itself neither lets go of A nor centres the stick; pulling the pad out has to clear
  // both.
  sdl.UnplugPad();
  Frame();
  EXPECT_EQ(sdl.keys.PadCount(), 0);
  EXPECT_FALSE(Input::GetControl(Control::Submit));
  EXPECT_EQ(Input::stick(), eng::Vector2{});
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "input: game controller disconnected"));

  sdl.PlugPad();  // plugged in again: opened again
  Frame();
  EXPECT_EQ(sdl.keys.PadCount(), 1);
}

}  // namespace
