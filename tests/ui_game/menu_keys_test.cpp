// The screens with the keys or a pad only, through SDL's event queue: the focus shows at the
// first menu control, moves with the arrows or the d-pad to the buttons and level cells a press
// could reach, and Enter or the pad's A presses it; in play the same controls aim instead.
#include <SDL.h>

#include <string>

#include "app/sdl_controls.h"
#include "engine/core/game_object.h"
#include "engine/ui/navigator.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "game/settings/section_settings.h"
#include "game/ui/desktop_controls.h"
#include "game/ui/level_select/level_cell_view.h"
#include "game/ui/level_select/list_level.h"
#include "ui_game/game_scene_fixture.h"

namespace ui_game_test {
namespace {

using eng::ui::UiNavigator;

// Input goes the way it does on a desktop: a helper queues key or pad events in `sdl`, Frame has
// them delivered during a tick, and Focus, FocusedCell and FrameShown then read the result from
// UiNavigator. The tests look at the focus only between frames, after a press has been released.
class MenuKeys : public GameScene {
 protected:
  // A returning player on home, as the program starts the game.
  void Start() {
    // Stored before the launch, because the start reads it to decide where the player lands.
    game::SectionSettings::SetFirstOpen(false);
    LaunchProgram({});
    Step(1.2f);  // past the opening fade
  }
  // Events are queued first and delivered inside the tick, so they take effect in this same frame.
  // Called with nothing, it is a plain frame.
  void Frame(const std::function<void()>& events = {}) {
    if (events) events();
    Tick([this] { sdl.Deliver(); });
  }
  // Press and release fall into two separate frames, so one key costs two ticks of game time.
  void Key(SDL_Scancode key) {
    Frame([&] { sdl.Key(key, true); });
    Frame([&] { sdl.Key(key, false); });
  }
  void Pad(SDL_GameControllerButton button) {
    Frame([&] { sdl.PadButton(button, true); });
    Frame([&] { sdl.PadButton(button, false); });
  }
  // The focused object's path below "Game/Canvas/"; empty when no focus shows.
  static std::string Focus() {
    eng::ui::Selectable* s = UiNavigator::Focused();
    if (!s) return "";
    std::string path = s->transform().Path();
    const std::string canvas = "Game/Canvas/";
    // rfind with position 0 tests for the prefix only: "Game/Canvas/Home/BtnPlay" gives
    // "Home/BtnPlay", while a path outside the canvas comes back whole.
    return path.rfind(canvas, 0) == 0 ? path.substr(canvas.size()) : path;
  }
  // Moves the focus with `key` until it is on `path`; false after `tries` moves.
  bool FocusOn(const std::string& path, SDL_Scancode key, int tries = 6) {
    // The focus is compared before each press, so nothing is pressed when it is already on `path`.
    // The comparison after the loop covers the last press.
    for (int i = 0; i < tries && Focus() != path; ++i) Key(key);
    return Focus() == path;
  }
  bool FocusOnPad(const std::string& path, SDL_GameControllerButton button, int tries = 6) {
    for (int i = 0; i < tries && Focus() != path; ++i) Pad(button);
    return Focus() == path;
  }
  bool ListShown() const { return game::ListLevel::instance->container->activeInHierarchy(); }
  // The level of the focused cell of the level list; 0 when the focus is on none.
  static int FocusedCell() {
    eng::ui::Selectable* s = UiNavigator::Focused();
    auto* cell = s ? s->GetComponent<game::LevelCellView>() : nullptr;
    return cell ? cell->ID : 0;
  }
  bool FrameShown() const {
    eng::ui::Selectable* s = UiNavigator::Focused();
    // The frame is looked up as a child of the focused control, so a frame left behind on another
    // control does not count.
    eng::Transform* frame = s ? s->transform().Find(UiNavigator::kFrameName) : nullptr;
    return frame && frame->gameObject().activeInHierarchy();
  }

  test::SdlControls sdl;
};

TEST_F(MenuKeys, TheKeysAloneGoFromHomeIntoALevelWinItAndGoOnToTheNext) {
  Start();
  ASSERT_TRUE(Shown("Home"));
  EXPECT_EQ(Focus(), "");
  Key(SDL_SCANCODE_RETURN);
  EXPECT_EQ(Focus(), "Home/BtnPlay") << "the first press only shows the focus, near the middle";
  EXPECT_TRUE(FrameShown());
  EXPECT_TRUE(Shown("Home"));

  // The focus is on the play button now, so the same key presses it.
  Key(SDL_SCANCODE_RETURN);
  Step(1.2f);
  ASSERT_TRUE(Shown("GamePlay"));
  ASSERT_TRUE(gc().currentLevel);
  EXPECT_EQ(Focus(), "") << "in play the keys aim";

  // Tab has to give the level its link before Space is pressed, and the shot then gets up to 6
  // seconds to win.
  Key(SDL_SCANCODE_TAB);
  EXPECT_TRUE(gc().currentLevel->link);
  Key(SDL_SCANCODE_SPACE);
  ASSERT_TRUE(StepUntil([&] { return Shown("WinPopup"); }, 6));
  Step(1);
  // Play left no focus showing, so this first Down only brings it up on the popup; the next one
  // moves it.
  Key(SDL_SCANCODE_DOWN);
  EXPECT_EQ(Focus(), "WinPopup/Container/Card/BtnNext") << "the popup keeps the focus";
  Key(SDL_SCANCODE_DOWN);
  EXPECT_EQ(Focus(), "WinPopup/Container/Card/BtnShare") << "the nearest below, straight on first";
  Key(SDL_SCANCODE_RIGHT);
  EXPECT_EQ(Focus(), "WinPopup/Container/Card/BtnHome");
  Key(SDL_SCANCODE_UP);
  // An ASSERT, because Return presses whatever holds the focus and the checks below only make
  // sense after BtnNext.
  ASSERT_EQ(Focus(), "WinPopup/Container/Card/BtnNext");
  Key(SDL_SCANCODE_RETURN);
  Step(1.2f);
  EXPECT_FALSE(Shown("WinPopup"));
  EXPECT_EQ(gc().currentLevelID, 2);
  EXPECT_TRUE(Shown("GamePlay"));
}

TEST_F(MenuKeys, APadPicksALevelInTheListScrollingToItAndBackAndStartWork) {
  Start();
  sdl.PlugPad();
  // A frame for the game to take in the new pad before its first button comes.
  Frame();
  Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  ASSERT_EQ(Focus(), "Home/BtnPlay");
  ASSERT_TRUE(FocusOnPad("Home/BtnLevels", SDL_CONTROLLER_BUTTON_DPAD_DOWN));
  Pad(SDL_CONTROLLER_BUTTON_A);
  Step(1.2f);
  ASSERT_TRUE(ListShown());

  Frame();
  ASSERT_EQ(FocusedCell(), 1) << "the list starts on the level to play next: " << Focus();
  const int first = FocusedCell();
  int last = first;
  for (int i = 0; i < 12; ++i) {
    Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    Step(0.1f);
    // The highest cell seen is kept, so a moment with the focus on no cell, which reads as 0,
    // cannot lower the result.
    last = std::max(last, FocusedCell());
  }
  EXPECT_GE(last, first + 12) << "down past the last row in view scrolls the list on";
  // The way back goes up while the cell is above 3 and then left, so from cell 3 it takes two
  // presses to the left. Thirty tries bound the loop if the focus gets stuck, and the ASSERT below
  // reports it.
  for (int i = 0; i < 30 && FocusedCell() != 1; ++i) {
    Pad(FocusedCell() > 3 ? SDL_CONTROLLER_BUTTON_DPAD_UP : SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    Step(0.1f);
  }
  ASSERT_EQ(FocusedCell(), 1) << Focus();
  Pad(SDL_CONTROLLER_BUTTON_A);
  Step(1.2f);
  ASSERT_TRUE(Shown("GamePlay"));
  EXPECT_EQ(gc().currentLevelID, 1);

  Pad(SDL_CONTROLLER_BUTTON_START);
  Step(0.1f);
  EXPECT_TRUE(game::DesktopControls::instance->PausedByPlayer());
  // As on home, the first press only shows the focus, here on the resume button; the second one
  // presses it and ends the pause.
  Pad(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(Focus(), "Paused/Panel/BtnResume");
  Pad(SDL_CONTROLLER_BUTTON_A);
  Step(0.1f);
  EXPECT_FALSE(game::DesktopControls::instance->PausedByPlayer());

  Pad(SDL_CONTROLLER_BUTTON_B);
  Step(1.2f);
  EXPECT_TRUE(ListShown()) << "B goes back a screen like Esc";
}

TEST_F(MenuKeys, TheSettingsGroupAndTheShopOpenAndCloseWithTheKeys) {
  Start();
  Key(SDL_SCANCODE_UP);
  ASSERT_TRUE(FocusOn("Home/BtnSetting", SDL_SCANCODE_RIGHT)) << Focus();
  Key(SDL_SCANCODE_RETURN);
  Step(0.6f);
  ASSERT_TRUE(home().settingGroupShowing);
  // One try only: the button must be the direct neighbour below the settings button.
  ASSERT_TRUE(FocusOn("Home/SettingGroup/TapAimSlot/BtnTapAim", SDL_SCANCODE_DOWN, 1)) << Focus();
  EXPECT_FALSE(game::SectionSettings::TapToAim());
  Key(SDL_SCANCODE_RETURN);
  EXPECT_TRUE(game::SectionSettings::TapToAim()) << "stored at once";
  // Back is sent as an app action and not as a key. It must close the settings group and leave
  // home showing, since the shop is opened from there next.
  eng::SendAppAction(eng::AppAction::Back);
  Step(0.6f);
  EXPECT_FALSE(home().settingGroupShowing);

  ASSERT_TRUE(FocusOn("Home/BtnShop", SDL_SCANCODE_LEFT)) << Focus();
  Key(SDL_SCANCODE_RETURN);
  Step(0.6f);
  ASSERT_TRUE(Shown("ShopPopup"));
  Key(SDL_SCANCODE_DOWN);
  // Only the prefix is checked, as it does not matter which of the shop's controls gets the focus
  // first.
  EXPECT_EQ(Focus().rfind("ShopPopup/", 0), 0u) << "the shop keeps the focus: " << Focus();
  ASSERT_TRUE(FocusOn("ShopPopup/Container/Panel/BtnClose", SDL_SCANCODE_UP)) << Focus();
  Key(SDL_SCANCODE_RETURN);
  Step(0.6f);
  EXPECT_FALSE(Shown("ShopPopup"));
}

TEST_F(MenuKeys, APointerPressHidesTheFocusUntilTheNextMenuKey) {
  Start();
  Key(SDL_SCANCODE_DOWN);
  ASSERT_NE(Focus(), "");
  // The pointer press must do both things: hide the focus and still open the level list.
  Tap("Home/BtnLevels");
  EXPECT_EQ(Focus(), "");
  Step(1.2f);
  ASSERT_TRUE(ListShown());
  EXPECT_EQ(Focus(), "") << "a new screen does not bring the focus back by itself";
  Key(SDL_SCANCODE_DOWN);
  EXPECT_NE(Focus(), "");
}

}  // namespace
}  // namespace ui_game_test
