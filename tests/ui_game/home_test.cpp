// The home screen: its settings group, the sound and music switches, the logo and play.
#include "engine/skeleton/animation_state.h"
#include "engine/store/key_value_store.h"
#include "engine/tween/motion.h"
#include "game/ui/reduced_motion_button.h"
#include "engine/ui/skeleton_graphic.h"
#include "ui_game/game_scene_fixture.h"

namespace ui_game_test {
namespace {

// Paths below "Game/Canvas/", as Object() and Click() take them. MotionSlot is not in the list, so
// GroupAt says nothing about it and the reduced-motion test checks it on its own.
constexpr std::string_view kSlots[] = {"Home/SettingGroup/SoundSlot", "Home/SettingGroup/MusicSlot",
                                       "Home/SettingGroup/PrivacySlot"};

class HomeScreen : public GameScene {
 protected:
  // Every test here begins one frame into a returning player's start, with Start already run. A
  // test that launches again replaces this scene, so references taken from it before must not be
  // used afterwards.
  void SetUp() override { LaunchReturning(); }

  // Every button of the group at this uniform scale.
  bool GroupAt(float scale) const {
    // The comparison is exact and one slot off the scale is enough to fail it. A false GroupAt(1)
    // therefore means "not all fully open", which includes halfway, and not "folded".
    for (std::string_view slot : kSlots)
      if (Object(slot).transform().localScale() != eng::Vector3{scale, scale, scale}) return false;
    return true;
  }
  eng::ui::Image& SoundIcon() const { return Get<eng::ui::Image>("Home/SettingGroup/SoundSlot/BtnSound"); }
  eng::ui::Image& MusicIcon() const { return Get<eng::ui::Image>("Home/SettingGroup/MusicSlot/BtnMusic"); }
  std::string LogoAnimation() const {
    // Track 0 may have no entry; the name is then empty, so a comparison fails instead of reading
    // through null.
    eng::TrackEntry* entry = home().logo->AnimationState().GetCurrent(0);
    return entry ? std::string(entry->Animation().Name()) : "";
  }
};

TEST_F(HomeScreen, TheSettingsButtonUnfoldsAndFoldsTheGroupAndIgnoresTapsWhileItMoves) {
  EXPECT_TRUE(GroupAt(0));
  EXPECT_FALSE(Click("Home/SettingGroup/SoundSlot/BtnSound")) << "a folded button takes no tap";

  ASSERT_TRUE(Click("Home/BtnSetting"));
  EXPECT_TRUE(home().settingGroupShowing);
  EXPECT_EQ(Playing(sound().settingButtonOpen), 1);
  // 0.25 s is 16 frames, half of the 32 for which taps are ignored; the second 0.25 s below
  // completes them and clears isPlaySettingAnim.
  Step(0.25f);
  ASSERT_TRUE(Click("Home/BtnSetting"));
  EXPECT_TRUE(home().settingGroupShowing) << "a second tap within half a second is ignored";
  EXPECT_EQ(Playing(sound().settingButtonClose), 0);
  Step(0.25f);
  EXPECT_FALSE(home().isPlaySettingAnim);
  EXPECT_TRUE(GroupAt(1));
  EXPECT_TRUE(Click("Home/SettingGroup/PrivacySlot/BtnPrivacy"));
  // The fixture's opener records the address instead of opening it. Comparing the whole list also
  // proves that exactly one page was asked for.
  EXPECT_EQ(openedUrls, std::vector<std::string>{"https://grapple.example/privacy"});

  ASSERT_TRUE(Click("Home/BtnSetting"));
  EXPECT_FALSE(home().settingGroupShowing);
  EXPECT_EQ(Playing(sound().settingButtonClose), 1);
  Step(0.5f);
  EXPECT_TRUE(GroupAt(0));
}

TEST_F(HomeScreen, ClosingSnapsTheGroupFoldedEvenWhileItUnfolds) {
  ASSERT_TRUE(Click("Home/BtnSetting"));
  // 0.1 s is 6.4 frames, rounded up to 7, which is still inside the unfolding.
  Step(0.1f);
  home().OnClose();
  EXPECT_TRUE(GroupAt(0));
  EXPECT_FALSE(home().settingGroupShowing);
  EXPECT_FALSE(home().isPlaySettingAnim);
  // Time runs on while the home screen is closed, so an unfolding that survived OnClose would have
  // had its chance to finish and show below.
  Step(0.5f);
  home().OnOpen();
  EXPECT_TRUE(GroupAt(0)) << "the unfolding that was under way does not come back";
  ASSERT_TRUE(Click("Home/BtnSetting"));
  EXPECT_TRUE(home().settingGroupShowing) << "and the next tap unfolds it again";
}

TEST_F(HomeScreen, SoundSwitchedOffIsStoredAndShownOffFromTheFirstFrameOfTheNextStart) {
  ASSERT_TRUE(Click("Home/BtnSetting"));
  Step(0.5f);
  ASSERT_TRUE(Click("Home/SettingGroup/SoundSlot/BtnSound"));
  EXPECT_FALSE(sound().SoundEnable());
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(eng::KeyValueStore::GetInt("SoundKey", -1), 0);
  EXPECT_EQ(SoundIcon().sprite, home().soundDisableSprite);
  Step(0.5f);
  ASSERT_TRUE(Click("Home/BtnLevels"));
  EXPECT_EQ(Playing(sound().mainButton), 0) << "no click sound while sound is off";

  // The settings store stays open between launches, so this start reads what the last one saved.
  // There is no Step before the checks: the sprite must be right after the first frame.
  Launch();
  EXPECT_EQ(SoundIcon().sprite, home().soundDisableSprite);
  EXPECT_EQ(MusicIcon().sprite, home().musicEnableSprite);
}

TEST_F(HomeScreen, MusicSwitchedOffStopsTheMusicAndOnAgainStartsTheMainMenuMusic) {
  ASSERT_TRUE(MusicFrom(sound().listMusicMainMenu));
  ASSERT_TRUE(Click("Home/BtnSetting"));
  Step(0.5f);
  ASSERT_TRUE(Click("Home/SettingGroup/MusicSlot/BtnMusic"));
  EXPECT_EQ(eng::KeyValueStore::GetInt("MusicKey", -1), 0);
  EXPECT_EQ(MusicIcon().sprite, home().musicDisableSprite);
  Step(2);
  // Music() is empty only when no clip is loaded, so this asks for more than a paused track.
  EXPECT_EQ(Music(), "");
  EXPECT_FALSE(sound().backGroundSound->isPlaying());

  ASSERT_TRUE(Click("Home/SettingGroup/MusicSlot/BtnMusic"));
  EXPECT_EQ(eng::KeyValueStore::GetInt("MusicKey", -1), 1);
  EXPECT_EQ(MusicIcon().sprite, home().musicEnableSprite);
  Step(2);
  EXPECT_TRUE(MusicFrom(sound().listMusicMainMenu)) << Music();
  EXPECT_TRUE(sound().backGroundSound->isPlaying());
}

TEST_F(HomeScreen, TheLogoPlaysBeginOnceThenIdleAndEveryOpenStartsItAgain) {
  EXPECT_EQ(LogoAnimation(), "begin");
  EXPECT_FALSE(home().logo->AnimationState().GetCurrent(0)->Loop());
  // One second is 64 frames. After 63 "begin" must still be current, and the single Tick below
  // makes the switch to "idle" exact to the frame.
  StepFrames(Frames(1) - 1);
  EXPECT_EQ(LogoAnimation(), "begin");
  Tick();
  EXPECT_EQ(LogoAnimation(), "idle");
  EXPECT_TRUE(home().logo->AnimationState().GetCurrent(0)->Loop());

  home().OnClose();
  home().OnOpen();
  EXPECT_EQ(LogoAnimation(), "begin");
  EXPECT_EQ(home().logo->AnimationState().GetCurrent(0)->TrackTime(), 0);
  Step(0.5f);
  home().OnOpen();  // opened again within the second: "begin" gets its whole second again
  // This is 1.25 s after the first opening but 0.75 s after the second. A switch to "idle" left
  // over from the first would already have struck; the next 0.25 s completes the second one's
  // time.
  Step(0.75f);
  EXPECT_EQ(LogoAnimation(), "begin");
  Step(0.25f);
  EXPECT_EQ(LogoAnimation(), "idle");
}

TEST_F(HomeScreen, PlayFadesIntoTheCurrentLevelWithTheInGameBarAndThePlayMusic) {
  // SetUp has already launched once, so the level is stored first and the game started anew.
  game::SectionSettings::SetLastLevel(4);
  LaunchReturning();
  ASSERT_TRUE(Click("Home/BtnPlay"));
  EXPECT_EQ(Playing(sound().playButton), 1);
  EXPECT_EQ(Playing(sound().mainButton), 1);
  // Runs 31 frames, one short of the half second, so the Tick below is the frame on which the
  // screens change over.
  Step(0.5f - kFrame);
  EXPECT_TRUE(Shown("Home"));
  EXPECT_FALSE(gc().currentLevel);
  Tick();
  EXPECT_FALSE(Shown("Home"));
  EXPECT_TRUE(Shown("GamePlay"));
  ASSERT_TRUE(gc().currentLevel);
  EXPECT_EQ(gc().currentLevelObject->name(), "Level4");
  EXPECT_EQ(gc().currentState, game::State::Play);
  EXPECT_TRUE(Shown("GamePlay/BottomBtn"));
  Step(1);  // the music changes at the midpoint of its fade
  EXPECT_TRUE(MusicFrom(sound().listMusicGamePlay)) << Music();
}

// The group unfolds over 0.3 s after its buttons' delays (up to 0.12 s); with reduced motion each
// button cuts to full size once its delay is out.
TEST_F(HomeScreen, ReducedMotionIsStoredAndCutsTheSettingsGroupOpenInsteadOfUnfoldingIt) {
  LaunchProgram({});  // the program's setup hands the stored switch to the tweens
  ASSERT_TRUE(Click("Home/BtnSetting"));
  // 0.15 s becomes 10 frames, about 0.156 s: past the longest delay of 0.12 s but well before the
  // last button would finish at 0.42 s. The same wait further down therefore tells the two modes
  // apart.
  Step(0.15f);
  EXPECT_FALSE(GroupAt(1)) << "full motion: still unfolding";
  Step(0.35f);
  auto& button = Get<game::ReducedMotionButton>("Home/SettingGroup/MotionSlot/BtnMotion");
  EXPECT_EQ(button.image->sprite, button.motionSprite);
  ASSERT_TRUE(Click("Home/SettingGroup/MotionSlot/BtnMotion"));
  EXPECT_EQ(eng::KeyValueStore::GetInt("ReducedMotionKey", -1), 1);
  EXPECT_EQ(button.image->sprite, button.reducedSprite);

  // This tap folds the group, and the half second lets the next tap count. The one after it
  // unfolds the group again, now with reduced motion.
  ASSERT_TRUE(Click("Home/BtnSetting"));
  Step(0.5f);
  ASSERT_TRUE(GroupAt(0));
  ASSERT_TRUE(Click("Home/BtnSetting"));
  Step(0.15f);
  EXPECT_TRUE(GroupAt(1)) << "reduced motion: no unfolding, the buttons are simply there";
  EXPECT_EQ(Object("Home/SettingGroup/MotionSlot").transform().localScale(), (eng::Vector3{1, 1, 1}));

  LaunchProgram({});
  // Fetched anew because the launch destroyed the scene that `button` refers into.
  auto& again = Get<game::ReducedMotionButton>("Home/SettingGroup/MotionSlot/BtnMotion");
  EXPECT_EQ(again.image->sprite, again.reducedSprite) << "the switch holds at the next start";
  EXPECT_EQ(LogoAnimation(), "idle") << "and the logo starts at rest, without its swoop in";
  // The source is shared by the whole process and the fixture's destructor does not clear it, so
  // it is removed here to keep it from reaching later tests.
  eng::Motion::SetReducedSource({});
}

}  // namespace
}  // namespace ui_game_test
