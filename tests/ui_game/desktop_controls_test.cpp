// The desktop's keys and focus in the game: Back walks popups and screens back to home and asks
// before quitting there; P and focus loss hold game time and dip the music; M switches both sound
// switches and stores them.
#include "engine/app/app_actions.h"
#include "engine/core/time.h"
#include "engine/store/key_value_store.h"
#include "game/ui/desktop_controls.h"
#include "game/ui/level_select/list_level.h"
#include "ui_game/game_scene_fixture.h"

namespace ui_game_test {
namespace {

using eng::AppAction;
using game::DesktopControls;

class DesktopKeys : public GameScene {
 protected:
  // A returning player on home, as the program starts the game.
  void Start() {
    game::SectionSettings::SetFirstOpen(false);
    LaunchProgram({});
    Step(1.2f);  // past the opening fade
  }
  void Send(AppAction action) {
    eng::SendAppAction(action);
    Step(1.2f);  // a screen change's fade covers and uncovers in 1 s
  }
  bool ListShown() const { return game::ListLevel::instance->container->activeInHierarchy(); }
  DesktopControls& controls() const { return *DesktopControls::instance; }
  float MusicVolume() const { return sound().backGroundSound->volume(); }
};

TEST_F(DesktopKeys, BackClosesThePopupThenReturnsHomeAndThereAsksBeforeQuitting) {
  Start();
  ASSERT_TRUE(DesktopControls::instance.Get());
  ASSERT_TRUE(Shown("Home"));

  ASSERT_TRUE(Click("Home/BtnShop"));
  Step(0.5f);
  ASSERT_TRUE(Shown("ShopPopup"));
  Send(AppAction::Back);
  EXPECT_FALSE(Shown("ShopPopup"));
  EXPECT_TRUE(Shown("Home"));

  ASSERT_TRUE(Click("Home/BtnLevels"));
  Step(1.2f);
  ASSERT_TRUE(ListShown());
  Send(AppAction::Back);
  EXPECT_FALSE(ListShown());
  EXPECT_TRUE(Shown("Home"));
  EXPECT_FALSE(controls().QuitAsked());

  Send(AppAction::Back);
  EXPECT_TRUE(controls().QuitAsked()) << "home asks first";
  EXPECT_NE(scene->Find("Game/Canvas/QuitConfirm"), nullptr);
  Send(AppAction::Back);
  EXPECT_FALSE(controls().QuitAsked()) << "a second Back closes the question";
  EXPECT_EQ(scene->Find("Game/Canvas/QuitConfirm"), nullptr);

  Send(AppAction::Back);
  ASSERT_TRUE(Click("QuitConfirm/Panel/BtnStay"));
  Step(0.1f);
  EXPECT_FALSE(controls().QuitAsked());
  EXPECT_TRUE(Shown("Home"));
}

TEST_F(DesktopKeys, BackInPlayLeavesForTheLevelList) {
  game::SectionSettings::SetFirstOpen(false);
  LaunchProgram({.level = 3});
  Step(1.2f);
  ASSERT_TRUE(Shown("GamePlay"));
  // A level load may offer a shop item: that popup is closed first.
  game::UIController::instance->OpenShopUnlockPopup();
  ASSERT_TRUE(Shown("ShopUnlockPopup"));
  Send(AppAction::Back);
  EXPECT_FALSE(Shown("ShopUnlockPopup"));
  EXPECT_TRUE(Shown("GamePlay"));
  Send(AppAction::Back);
  EXPECT_FALSE(Shown("GamePlay"));
  EXPECT_TRUE(ListShown());
  EXPECT_FALSE(controls().QuitAsked());
}

TEST_F(DesktopKeys, PauseAndFocusLossHoldTimeAndDipTheMusicUntilBothAreOver) {
  Start();
  float volume = MusicVolume();
  ASSERT_GT(volume, 0);
  const struct {
    AppAction action;
    bool paused;     // the player's pause, with its panel
    bool held;       // time scale 0, the music dipped
  } steps[] = {
      {AppAction::Pause, true, true},
      {AppAction::Suspend, true, true},
      {AppAction::Pause, false, true},   // still away: the game stays held
      {AppAction::Resume, false, false},
      {AppAction::Suspend, false, true},
      {AppAction::Suspend, false, true},  // a second loss changes nothing
      {AppAction::Resume, false, false},
      {AppAction::Pause, true, true},
      {AppAction::Back, false, false},    // Back closes the paused panel first
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(static_cast<int>(s.action));
    eng::SendAppAction(s.action);
    Tick();
    EXPECT_EQ(controls().PausedByPlayer(), s.paused);
    EXPECT_EQ(scene->Find("Game/Canvas/Paused") != nullptr, s.paused);
    EXPECT_EQ(eng::Time::timeScale(), s.held ? 0.0f : 1.0f);
    EXPECT_FLOAT_EQ(MusicVolume(), s.held ? volume * DesktopControls::kMusicDip : volume);
  }
  EXPECT_TRUE(Shown("Home")) << "Back on the paused panel did not also go back a screen";
  EXPECT_FALSE(controls().QuitAsked());
}

TEST_F(DesktopKeys, MuteSwitchesSoundAndMusicTogetherAndStoresThem) {
  Start();
  const struct {
    bool soundBefore, musicBefore, after;
  } cases[] = {
      {true, true, false},
      {false, false, true},
      {true, false, false},  // either one on: mute both
      {false, true, false},
  };
  for (const auto& c : cases) {
    sound().SetSoundEnable(c.soundBefore);
    sound().SetMusicEnable(c.musicBefore);
    eng::SendAppAction(AppAction::Mute);
    Step(2.5f);  // the music's fade
    EXPECT_EQ(sound().SoundEnable(), c.after);
    EXPECT_EQ(sound().MusicEnable(), c.after);
    EXPECT_EQ(game::SectionSettings::SoundEnable(), c.after);
    EXPECT_EQ(game::SectionSettings::MusicEnable(), c.after);
    EXPECT_EQ(Music().empty(), !c.after) << Music();
  }
}

}  // namespace
}  // namespace ui_game_test
