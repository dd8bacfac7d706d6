/*
 * Checks the game controller's static helpers directly and the rest through a built scene: loading
 * levels, ending them, storing progress, and placing the firework emitters. A scene test usually
 * calls MakeGameScene to wake the controller, ticks once so that start runs, and then puts a level
 * in play with StartLevel or with WriteLevel followed by LoadLevel. Values kept in SectionSettings
 * must be stored before start reads them. Delayed effects are pinned from both sides: time is
 * stepped to one frame before the deadline, where nothing may show yet, and one more tick must
 * bring the effect.
 */
#include "game/core/game_controller/game_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/particle_system.h"
#include "engine/render/render_device.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "game/core/game_controller/effect_complete.h"
#include "game/settings/section_settings.h"
#include "game_core/play_fixture.h"

namespace {

using core_test::PlayFixture;
using game::GameController;
using game::SectionSettings;
using game::State;

struct RoundCase {
  float value;
  int digits;
  float expected;
};

class GameControllerRound : public ::testing::TestWithParam<RoundCase> {};

// A value exactly halfway between two results goes to the one whose last digit is even: 0.125 to
// two digits is 12.5 hundredths and gives 0.12, while 0.375 is 37.5 hundredths and gives 0.38. The
// sign plays no part, so -0.125 gives -0.12.
TEST_P(GameControllerRound, RoundsHalfToEven) {
  const RoundCase& c = GetParam();
  EXPECT_FLOAT_EQ(GameController::Round(c.value, c.digits), c.expected);
}

// The halves here are sums of powers of two, which a float holds exactly, so they are true ties.
// 0.4615, 0.5625 and -2.4 are not ties and just go to the nearest result.
INSTANTIATE_TEST_SUITE_P(Table, GameControllerRound,
                         ::testing::Values(RoundCase{0.125f, 2, 0.12f}, RoundCase{0.375f, 2, 0.38f},
                                           RoundCase{-0.125f, 2, -0.12f},
                                           RoundCase{0.4615f, 2, 0.46f},
                                           RoundCase{0.5625f, 2, 0.56f}, RoundCase{2.5f, 0, 2},
                                           RoundCase{3.5f, 0, 4}, RoundCase{-3.5f, 0, -4},
                                           RoundCase{-2.4f, 0, -2}, RoundCase{1.75f, 1, 1.8f}));

// The limit is an aspect of 0.5. Below it the factor is 0, above it 1, and at exactly 0.5 the
// second argument must come back unchanged, which is why the comparison is exact.
TEST(GameControllerCanvas,
     MatchesWidthOnNarrowScreensHeightOnWideOnesAndKeepsTheAuthoredValueAtHalf) {
  EXPECT_EQ(GameController::CanvasMatchForAspect(0.46f, 0.3f), 0);
  EXPECT_EQ(GameController::CanvasMatchForAspect(0.56f, 0.3f), 1);
  EXPECT_EQ(GameController::CanvasMatchForAspect(0.5f, 0.3f), 0.3f);
}

class GameControllerTest : public PlayFixture {};

struct CanvasCase {
  int width, height;
  float expected;  // the match factor after start, from an authored 0.3
};

// PlayFixture already brings in the gtest Test base, so the parameter comes from
// WithParamInterface; TestWithParam would add a second Test base.
class GameControllerCanvasMatch : public PlayFixture,
                                  public ::testing::WithParamInterface<CanvasCase> {};

TEST_P(GameControllerCanvasMatch, StartFitsTheCanvasToTheScreensAspect) {
  auto device = eng::RenderDevice::CreateHeadless(GetParam().width, GetParam().height);
  // The device has to be in place before the tick, because start reads the screen's size from it
  // to pick the match factor.
  scene.Service<eng::RenderSystem>().SetDevice(device.get());
  auto& scaler = scene.CreateGameObject("Canvas").AddComponent<eng::ui::CanvasScaler>();
  scaler.matchWidthOrHeight = 0.3f;
  MakeGameScene([&](GameController& c) { c.canvasScaler = &scaler; });
  Tick();
  EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight, GetParam().expected);
  // The device is a local and is destroyed before the fixture's scene, so the render system must
  // let go of it here.
  scene.Service<eng::RenderSystem>().SetDevice(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, GameControllerCanvasMatch,
                         ::testing::Values(CanvasCase{460, 1000, 0},     // 0.46: match the width
                                           CanvasCase{500, 1000, 0.3f},  // exactly 0.5: as authored
                                           CanvasCase{1080, 1920, 1},    // 0.56: match the height
                                           CanvasCase{1000, 500, 1}));

// With 1080 by 1920 the raw aspect of 0.5625 is cut to 0.56, and a portrait shape like this does
// not count as a large screen.
TEST_F(GameControllerTest, ScreenAspectIsTheMainCameraAspectToTwoDecimals) {
  MakeGameScene();
  EXPECT_FLOAT_EQ(GameController::CurrentScreenAspect(), 0.56f);  // 1080 / 1920 = 0.5625
  EXPECT_FALSE(GameController::LargeScreen());
}

// There is no tick here: these results must already hold once the controller has woken. The flag
// is therefore set in the callback, and multi-touch is first turned on so that finding it off
// proves the controller did it.
TEST_F(GameControllerTest, WakingTurnsMultiTouchOffAndUnlockAllStoresTheWholeGameAsPassed) {
  eng::Input::SetMultiTouchEnabled(true);
  MakeGameScene([](GameController& c) { c.unlockAllLevel = true; });
  EXPECT_EQ(GameController::instance.Get(), gc);
  EXPECT_FALSE(eng::Input::multiTouchEnabled());
  EXPECT_EQ(SectionSettings::LastLevel(), 100);
  EXPECT_TRUE(SectionSettings::PassTotalLevel());
}

// The stored number has to be written before the first tick, since start copies it into
// currentLevelID. Waking alone leaves the controller in the Menu state.
TEST_F(GameControllerTest, StartTakesTheStoredLastLevel) {
  SectionSettings::SetLastLevel(7);
  MakeGameScene();
  EXPECT_EQ(gc->currentState, State::Menu);
  Tick();
  EXPECT_EQ(gc->currentLevelID, 7);
}

// The old level goes away at the next tick, not inside LoadLevel. Until then both levels may hang
// under the parent, so the new one is looked up as the last child. The old object is watched
// through a Handle, which turns empty when its object is destroyed, whereas a plain reference
// would dangle.
TEST_F(GameControllerTest, LoadLevelMakesTheTemplateUnderTheParentAndReplacesThePreviousLevel) {
  MakeGameScene();
  Tick();
  game::Level& first = StartLevel(7);
  eng::Handle<eng::GameObject> firstObject(&first.gameObject());
  // The line is switched on by hand so that the load has something to hide.
  gc->aimLine->gameObject().SetActive(true);

  WriteLevel(9);
  gc->LoadLevel(9, false);
  EXPECT_EQ(gc->currentState, State::Play);
  EXPECT_EQ(gc->currentLevelID, 9);
  EXPECT_EQ(&gc->currentLevel->transform(), levelParent->GetChild(levelParent->childCount() - 1));
  EXPECT_EQ(gc->currentLevelObject.Get(), &gc->currentLevel->gameObject());
  EXPECT_EQ(ui->gamePlay->LevelName(), "LEVEL 9");
  EXPECT_FALSE(LineShown(gc->aimLine));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "Load Level 09"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "Load Level 07"));
  Tick();
  EXPECT_FALSE(firstObject) << "the previous level is destroyed";
  EXPECT_EQ(levelParent->childCount(), 1);
}

TEST_F(GameControllerTest, TheFirstTwoLevelsHideTheBottomBarAndShowTheirHintAQuarterSecondLater) {
  MakeGameScene();
  Tick();
  for (int id : {1, 2}) {
    WriteLevel(id);
    // The bar is switched back on before each load; otherwise level 2 would find it already hidden
    // by level 1 and the check would prove nothing.
    ui->bottomBtn->SetActive(true);
    gc->LoadLevel(id, false);
    EXPECT_FALSE(ui->bottomBtn->activeSelf()) << id;
    Step(0.25f - core_test::kFrame);
    EXPECT_FALSE(InLevel("Hint").activeSelf()) << id;
    Tick();
    EXPECT_TRUE(InLevel("Hint").activeSelf()) << id;
    EXPECT_TRUE(InLevel("Hint/Step1").activeSelf()) << id;
  }
  // Level 2 left the bar hidden, so this load must actively show it again and not merely leave it
  // alone.
  WriteLevel(3);
  gc->LoadLevel(3, false);
  EXPECT_TRUE(ui->bottomBtn->activeSelf());
  Step(1);
  EXPECT_FALSE(InLevel("Hint").activeSelf());
}

TEST_F(GameControllerTest,
       TheItemPopupOpensHalfASecondAfterLevelsThreeEightThirteenButNotOnOthersOrReplays) {
  MakeGameScene();
  Tick();
  eng::GameObject& popup = ui->shopUnlockPopup->gameObject();
  // Returns true only if the popup was still closed one frame before half a second and open at the
  // half second, so a popup that comes early fails as much as one that never comes. It closes the
  // popup first because an earlier load may have left it open.
  auto opensAfterLoad = [&](int id) {
    popup.SetActive(false);
    WriteLevel(id);
    gc->LoadLevel(id, false);
    Step(0.5f - core_test::kFrame);
    bool early = popup.activeSelf();
    Tick();
    return !early && popup.activeSelf();
  };
  EXPECT_TRUE(opensAfterLoad(3));
  EXPECT_TRUE(opensAfterLoad(8));
  EXPECT_TRUE(opensAfterLoad(13));
  EXPECT_FALSE(opensAfterLoad(4));

  // The replay flag holds for a single load: the first load of level 8 uses it up and shows no
  // popup, and the second load of the same level opens it again.
  gc->SetIsReplayLevel(true);
  EXPECT_FALSE(opensAfterLoad(8));
  EXPECT_FALSE(gc->IsReplayLevel()) << "every load clears the replay flag";
  EXPECT_TRUE(opensAfterLoad(8));
}

// Level 3 would normally open the popup, so with every hat and skin stored as owned, only the
// ownership can be what keeps it closed. One second is well past the usual half-second delay.
TEST_F(GameControllerTest, TheItemPopupStaysClosedOnceEveryItemIsOwned) {
  std::vector<game::HatType> hats;
  for (const auto& [hat, name] : eng::EnumMembers<game::HatType>::kList) hats.push_back(hat);
  std::vector<game::SkinType> skins;
  for (const auto& [skin, name] : eng::EnumMembers<game::SkinType>::kList) skins.push_back(skin);
  SectionSettings::SetListHatActives(hats);
  SectionSettings::SetListSkinActives(skins);
  MakeGameScene();
  StartLevel(3);
  Step(1);
  EXPECT_FALSE(ui->shopUnlockPopup->gameObject().activeSelf());
}

// No template is written for level 42, so the load fails and currentLevel stays empty. DoWin and
// DoLose must cope with that, and stepping three seconds outlasts the two-second delay of their
// popups.
TEST_F(GameControllerTest, AMissingLevelTemplateIsLoggedAndLeavesNoLevelInPlay) {
  MakeGameScene();
  Tick();
  gc->LoadLevel(42, false);
  EXPECT_TRUE(log.Contains(
      eng::LogLevel::Error,
      "game: level 42 cannot be played: \"Levels/Level42\" did not make an object with a Level"));
  EXPECT_FALSE(gc->currentLevel);
  EXPECT_EQ(gc->currentState, State::Menu);
  gc->DoWin();
  gc->DoLose();
  Step(3);
  EXPECT_FALSE(ui->winPopup->gameObject().activeSelf());
  EXPECT_FALSE(ui->losePopup->gameObject().activeSelf());
}

// Play ends inside DoWin itself, before any tick: state, flag, hidden bar, events and sound are
// checked at once. The particles follow after a tenth of a second and the popup after two seconds.
TEST_F(GameControllerTest, DoWinEndsPlayAtOncePlaysTheFireworksAndOpensTheWinPopupTwoSecondsLater) {
  MakeGameScene();
  eng::GameObject& fx = scene.CreateGameObject("Fireworks");
  auto& effect = fx.AddComponent<game::EffectComplete>();
  // The burst is created asleep so that playOnAwake can be turned off before WakeTree; otherwise
  // it could start by itself and hide whether the effect played it.
  eng::GameObject& burst = scene.CreateGameObject("Burst", &fx.transform(), false);
  auto& particles = burst.AddComponent<eng::ParticleSystem>();
  particles.playOnAwake = false;
  particles.burstCount = 5;
  scene.WakeTree(burst);
  // The null entry makes sure that an empty slot in the list is passed over.
  effect.listParticles = {&particles, nullptr};
  gc->effectComplete = &effect;
  game::Level& level = StartLevel(5);

  gc->DoWin();
  EXPECT_EQ(gc->currentState, State::Menu);
  EXPECT_TRUE(level.isWin);
  EXPECT_FALSE(ui->bottomBtn->activeSelf());
  EXPECT_EQ(probe->events, (std::vector<std::string>{"GameFinish", "On_Normalize"}));
  EXPECT_EQ(Playing(sound->firework), 1);
  EXPECT_FALSE(particles.isPlaying());
  const int fireworkFrames = Frames(0.1f);
  Step(0.1f);
  EXPECT_TRUE(particles.isPlaying());

  // The frames already spent on the tenth of a second count towards the two seconds. The loop
  // stops one frame short of that, and the tick after it is the one that must open the popup.
  for (int i = fireworkFrames; i < Frames(2) - 1; ++i) Tick();
  EXPECT_FALSE(ui->winPopup->gameObject().activeSelf());
  Tick();
  EXPECT_TRUE(ui->winPopup->gameObject().activeSelf());
  EXPECT_FALSE(ui->gamePlay->gameObject().activeSelf());
}

// The first call decides the result and later calls are ignored, so GameFinish is reported once.
// The first half loses first and the second half wins first, and the extra three seconds give a
// wrongly queued popup time to appear.
TEST_F(GameControllerTest, ALevelEndsOnlyOnceWhicheverWayComesFirst) {
  MakeGameScene();
  game::Level& level = StartLevel(5);
  gc->DoLose();
  gc->DoWin();
  gc->DoLose();
  EXPECT_TRUE(level.isLose);
  EXPECT_FALSE(level.isWin);
  EXPECT_EQ(probe->Count("GameFinish"), 1);

  Step(2 - core_test::kFrame);
  EXPECT_FALSE(ui->losePopup->gameObject().activeSelf());
  Tick();
  EXPECT_TRUE(ui->losePopup->gameObject().activeSelf());
  EXPECT_FALSE(ui->gamePlay->gameObject().activeSelf());
  Step(3);
  EXPECT_FALSE(ui->winPopup->gameObject().activeSelf());

  ui->losePopup->OnClose();
  game::Level& next = StartLevel(6);
  gc->DoWin();
  gc->DoWin();
  gc->DoLose();
  EXPECT_TRUE(next.isWin);
  EXPECT_FALSE(next.isLose);
  Step(3);
  EXPECT_FALSE(ui->losePopup->gameObject().activeSelf());
}

// The win popup is still a second and a half away when level 6 replaces level 5. The pending popup
// must be dropped with its level, or it would cover the new one.
TEST_F(GameControllerTest, TheWinPopupNeverOpensForALevelReplacedDuringItsWinPose) {
  MakeGameScene();
  StartLevel(5);
  gc->DoWin();
  Step(0.5f);
  StartLevel(6);
  Step(3);
  EXPECT_FALSE(ui->winPopup->gameObject().activeSelf());
}

// Progress after a win, then where "next" and "replay" lead.
struct ProgressCase {
  // The level that is won, with the stored last level before the win and the flag given to
  // LoadLevel as its second argument.
  int level;
  int lastLevel;
  bool adsLevel;
  int storedLastLevel;  // after NextLevelData
  bool passTotalLevel;
  int idAfterWin;  // currentLevelID after NextLevelData
  // The level ids that NextLevel and RePlayOnWin must load after the commit.
  int nextLoads;
  int replayLoads;
};

class GameControllerProgress : public PlayFixture,
                               public ::testing::WithParamInterface<ProgressCase> {
 protected:
  // Commits progress directly through NextLevelData, without DoWin and its two-second wait. It
  // reads gc, so the scene must exist first.
  void WinAndCommit(const ProgressCase& c) {
    WriteLevel(c.level);
    gc->LoadLevel(c.level, c.adsLevel);
    gc->NextLevelData();
  }
};

TEST_P(GameControllerProgress, NextLevelDataThenNextOrReplay) {
  const ProgressCase& c = GetParam();
  // NextLevel and RePlayOnWin load levels themselves, so a template must exist for wherever they
  // may lead. Rows where the ids coincide simply write the same level again.
  for (int id : {c.level, c.nextLoads, c.replayLoads}) WriteLevel(id);
  SectionSettings::SetLastLevel(c.lastLevel);
  MakeGameScene();
  Tick();

  WinAndCommit(c);
  EXPECT_EQ(SectionSettings::LastLevel(), c.storedLastLevel);
  EXPECT_EQ(SectionSettings::PassTotalLevel(), c.passTotalLevel);
  EXPECT_EQ(gc->currentLevelID, c.idAfterWin);
  EXPECT_EQ(gc->playBeforeLastLevel, c.level == 99);

  gc->NextLevel();
  EXPECT_EQ(gc->currentLevelID, c.nextLoads);
  EXPECT_FALSE(gc->IsPlayAdsLevel());

  // The first pass may have moved the stored number, for example from 50 to 51. It is put back so
  // that the replay is tested from the same starting point.
  SectionSettings::SetLastLevel(c.lastLevel);
  WinAndCommit(c);
  // The commit may already have moved currentLevelID on, as from 50 to 51, so a replay has to find
  // its way back to the level just won. Unlike NextLevel, it keeps the ads flag.
  gc->RePlayOnWin();
  EXPECT_EQ(gc->currentLevelID, c.replayLoads);
  EXPECT_EQ(gc->IsPlayAdsLevel(), c.adsLevel);
  EXPECT_EQ(SectionSettings::LastLevel(), c.storedLastLevel) << "a replay stores nothing";
}

// Winning level 12 with 40 stored moves the current id to 13 but leaves 40 stored; next loads 13
// and replay loads 12. Level 45 opened with the ads flag leaves both numbers alone, so next
// returns to the stored 40 and replay stays at 45.
INSTANTIATE_TEST_SUITE_P(
    Table, GameControllerProgress,
    ::testing::Values(
        ProgressCase{50, 50, false, 51, false, 51, 51, 50},       // the highest level reached
        ProgressCase{99, 99, false, 100, false, 100, 100, 99},    // the one before the last
        ProgressCase{100, 100, false, 100, true, 100, 100, 100},  // the last: the number stays
        ProgressCase{12, 40, false, 40, false, 13, 13, 12},       // an earlier level
        ProgressCase{45, 40, true, 40, false, 45, 40, 45}));      // opened by video: nothing moves

// Level 45 lies beyond the stored 40 and is loaded with the ads flag, while 20 is loaded without
// it. Each reload must keep both the id and the flag.
TEST_F(GameControllerTest, ReplayAfterALossReloadsTheSameLevelKeepingHowItWasOpened) {
  SectionSettings::SetLastLevel(40);
  MakeGameScene();
  WriteLevel(45);
  WriteLevel(20);
  gc->LoadLevel(45, true);
  gc->RePlayOnLose();
  EXPECT_EQ(gc->currentLevelID, 45);
  EXPECT_TRUE(gc->IsPlayAdsLevel());
  gc->LoadLevel(20, false);
  gc->RePlayOnLose();
  EXPECT_EQ(gc->currentLevelID, 20);
  EXPECT_FALSE(gc->IsPlayAdsLevel());
}

TEST_F(GameControllerTest, UpdateAimLineDrawsFromStartToEndInTheLinkOrDefaultMaterial) {
  MakeGameScene();
  eng::LineRenderer& line = *gc->aimLine;
  // The line starts with no points, so UpdateAimLine has to make room for its two points itself.
  line.SetPositionCount(0);
  gc->UpdateAimLine(line, {1, 2, 0}, {3, 4, 0}, true);
  EXPECT_EQ(line.GetPosition(0), (eng::Vector3{1, 2, 0}));
  EXPECT_EQ(line.GetPosition(1), (eng::Vector3{3, 4, 0}));
  EXPECT_EQ(line.material, gc->aimLinkMaterial);
  gc->UpdateAimLine(line, {1, 2, 0}, {3, 4, 0}, false);
  EXPECT_EQ(line.material, gc->aimDefaultMaterial);
}

class EffectCompleteTest : public PlayFixture {
 protected:
  // The emitters differ only in the sign of x, and their parent stays at the origin, so local and
  // world positions agree. largeScreenPos is the distance from the centre that a wide screen
  // should use in place of 1.
  game::EffectComplete& MakeFireworks() {
    eng::GameObject& fx = scene.CreateGameObject("Fireworks");
    auto& effect = fx.AddComponent<game::EffectComplete>();
    eng::Transform& left = scene.CreateGameObject("Left", &fx.transform()).transform();
    eng::Transform& right = scene.CreateGameObject("Right", &fx.transform()).transform();
    left.SetLocalPosition({-1, 2, 3});
    right.SetLocalPosition({1, 2, 3});
    effect.fxLeft = &left;
    effect.fxRight = &right;
    effect.largeScreenPos = 4;
    return effect;
  }
};

// At 200 by 100 only x changes, from -1 to -4 and from 1 to 4, each emitter keeping its side. The
// device is attached before the tick in which the effect reads the screen.
TEST_F(EffectCompleteTest, OnAWideScreenTheEmittersStandWiderApartAtTheSameHeight) {
  auto device = eng::RenderDevice::CreateHeadless(200, 100);
  MakeGameScene();
  scene.Service<eng::RenderSystem>().SetDevice(device.get());
  game::EffectComplete& effect = MakeFireworks();
  Tick();
  EXPECT_EQ(effect.fxLeft->position(), (eng::Vector3{-4, 2, 3}));
  EXPECT_EQ(effect.fxRight->position(), (eng::Vector3{4, 2, 3}));
  scene.Service<eng::RenderSystem>().SetDevice(nullptr);
}

TEST_F(EffectCompleteTest, OnAPortraitScreenTheEmittersStayWhereAuthored) {
  MakeGameScene();
  game::EffectComplete& effect = MakeFireworks();
  Tick();
  EXPECT_EQ(effect.fxLeft->position(), (eng::Vector3{-1, 2, 3}));
  EXPECT_EQ(effect.fxRight->position(), (eng::Vector3{1, 2, 3}));
}

}  // namespace
