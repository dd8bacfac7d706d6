/*
 * Drives the level list screen through a built scene and checks what its cells show, where the
 * list scrolls and what its taps lead to. Most tests write progress through SectionSettings, build
 * the scene with MakeScene, set the current level and open the list, which works out each look
 * from the stored progress as it opens. A tap on a level or on the back button takes effect behind
 * a fade, so StepThroughFade has to run before the outcome is checked. The last test needs no
 * scene: it feeds the colour parser that ExpectLook also relies on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/render/sprite.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/scroll_list.h"
#include "game/services/bridge.h"
#include "game/ui/level_select/cell_view.h"
#include "game/ui/level_select/level_cell_view.h"
#include "ui_screens/screens_fixture.h"

namespace {

using game::LevelCellView;
using game::ListLevel;
using game::SectionSettings;
using Look = LevelCellView::Look;

class LevelSelectTest : public screens_test::ScreensFixture {
 protected:
  eng::ui::ScrollList& Scroller() const { return *list->scroller; }

  // Runs one frame after OnOpen, so callers look at the list as its first frame leaves it. The
  // jump goes to gc->currentLevelID unless `scrollToFirst` is true, so that field has to be set
  // before the call.
  void OpenList(bool scrollToFirst = false) {
    list->OnOpen(scrollToFirst, false);
    Tick();
  }
  // Opens the list with the row of `id` in sight.
  void OpenListAt(int id) {
    // Assigned directly, without loading a level: the list then opens around `id` while the stored
    // progress and the play field stay as the test left them.
    gc->currentLevelID = id;
    OpenList();
  }

  // The button showing level `id`, among the cells in sight.
  LevelCellView* Button(int id) const {
    // A negative start index ends the loop at once. The cast gives null both for an index without
    // a live cell and for the closing cell, so neither is searched. Buttons with a hidden
    // container are passed over because the last row has three buttons but shows only level 100.
    for (int i = Scroller().StartDataIndex(); i >= 0 && i <= Scroller().EndDataIndex(); ++i)
      if (auto* row = dynamic_cast<game::LevelRowCellView*>(Scroller().GetCellViewAtDataIndex(i)))
        for (const auto& button : row->rowCellViews)
          if (button && button->ID == id && Shown(*button->container)) return button.Get();
    // Null means that the level is scrolled out of sight or has no button, so callers check the
    // result or first open the list at that level.
    return nullptr;
  }
  // Click takes paths from below the canvas, such as "LevelSelect/Container/BtnBack", so the first
  // 15 characters of the full path are cut off. They are cut by length and not compared, which
  // holds as long as the list sits under Screens/Canvas. A level out of sight gives an empty path.
  std::string ButtonPath(int id) const {
    LevelCellView* button = Button(id);
    return button ? button->transform().Path().substr(std::string("Screens/Canvas/").size()) : "";
  }

  // What the button shows, compared with what each look should show.
  void ExpectLook(int id, Look look) const {
    LevelCellView* b = Button(id);
    // A fatal check leaves only this helper, not the test that called it. It keeps the lines below
    // from reading through a null button.
    ASSERT_NE(b, nullptr) << "level " << id << " is not in sight";
    // Exactly one of the pass, unlock and lock objects may show for a look; the shadow goes
    // together with the lock.
    EXPECT_EQ(Shown(*b->passObj), look == Look::Passed) << id;
    EXPECT_EQ(Shown(*b->unlockObj), look == Look::Current) << id;
    EXPECT_EQ(Shown(*b->lockObj), look == Look::Locked) << id;
    EXPECT_EQ(Shown(*b->shadowObj), look == Look::Locked) << id;
    const char* sprite = look == Look::Passed    ? "UI/LevelSelect/tile-pass"
                         : look == Look::Current ? "UI/LevelSelect/tile-current"
                                                 : "UI/LevelSelect/tile-lock";
    EXPECT_EQ(b->bgImg->sprite->name(), sprite) << id;
    const char* color = look == Look::Passed    ? "#86dd46"
                        : look == Look::Current ? "#9ba7ea"
                                                : "#a1a5bb";
    EXPECT_EQ(b->levelIdText->color, LevelCellView::HexToColor(color)) << id;
    EXPECT_EQ(b->levelIdText->text, std::to_string(id));
  }

  // How far below the top of the viewport a point of the row's cell lies, in canvas units:
  // `along` 0 at the cell's top, 1 at its bottom. The list starts 16 units below its top.
  float RowBelowTop(int row, float along) const {
    // Scrolling down raises ScrollPosition and so lifts every row. For the middle of row 6 the
    // result is 16 + 6.5 cell heights - the scroll position; 0 is the viewport's top edge and
    // ScrollRectSize() its bottom edge.
    return 16 + (static_cast<float>(row) + along) * ListLevel::kCellViewSize -
           Scroller().ScrollPosition();
  }
};

// Row index i holds levels 3i + 1 to 3i + 3, so 100 levels take 33 full rows and a 34th with one
// level. The closing cell makes 35 entries. RowData counts its rows from 1, the data list from 0.
TEST_F(LevelSelectTest, ThirtyFourRowsOfThreeThenTheClosingCellAndTheLastRowShowsLevel100Alone) {
  MakeScene();
  ASSERT_EQ(list->_data.size(), 35u);
  for (int i = 0; i < 34; ++i) {
    auto* row = dynamic_cast<const game::RowData*>(list->_data[static_cast<size_t>(i)].get());
    ASSERT_NE(row, nullptr) << i;
    EXPECT_EQ(row->idRow, i + 1);
  }
  EXPECT_NE(dynamic_cast<const game::FooterData*>(list->_data.back().get()), nullptr);

  OpenListAt(100);
  EXPECT_EQ(Scroller().NumberOfCells(), 35);
  auto* last = dynamic_cast<game::LevelRowCellView*>(Scroller().GetCellViewAtDataIndex(33));
  ASSERT_NE(last, nullptr);
  // The name counts places from 0: row 33 starts at 33 * 3 = 99, which is the place of level 100.
  // Places 100 and 101 have no level, hence the two hidden buttons.
  EXPECT_EQ(last->gameObject().name(), "Cell 99 to 101");
  EXPECT_TRUE(Shown(*last->rowCellViews[0]->container));
  EXPECT_EQ(last->rowCellViews[0]->levelIdText->text, "100");
  EXPECT_FALSE(Shown(*last->rowCellViews[1]->container));
  EXPECT_FALSE(Shown(*last->rowCellViews[2]->container));
  EXPECT_EQ(Scroller().GetCellViewAtDataIndex(34), nullptr)
      << "the jump puts level 100's row at the bottom";
  // The closing cell has no live view until the list is scrolled on to its very end, past the
  // place where the jump stopped.
  Scroller().SetScrollPosition(Scroller().ScrollSize());
  ASSERT_NE(Scroller().GetCellViewAtDataIndex(34), nullptr);
  EXPECT_EQ(Scroller().GetCellViewAtDataIndex(34)->gameObject().name(), "[Cross Ads]");
}

// One row of stored progress and the look that level `id` must get from it. `passTotal` matters at
// the last level: 100 as the last level reached is still the current one until this flag says that
// it was finished too.
struct LookCase {
  const char* name;
  int lastLevel;
  bool passTotal;
  std::vector<int> unlockedByAds;
  int id;
  Look look;
};

class LevelSelectLook : public LevelSelectTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(LevelSelectLook, ComesFromTheStoredProgress) {
  const LookCase& c = GetParam();
  SectionSettings::SetLastLevel(c.lastLevel);
  SectionSettings::SetPassTotalLevel(c.passTotal);
  SectionSettings::SetListLevelUnlockByAds(c.unlockedByAds);
  MakeScene();
  OpenListAt(c.id);
  ExpectLook(c.id, c.look);
}

// Levels below the last one reached are passed, that level is current and those above are locked.
// A level opened by video is the exception: 40 shows as passed although only 12 was reached, while
// 41, in the same row, stays locked.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelSelectLook,
    ::testing::Values(LookCase{"FreshFirst", 1, false, {}, 1, Look::Current},
                      LookCase{"FreshSecond", 1, false, {}, 2, Look::Locked},
                      LookCase{"FreshLast", 1, false, {}, 100, Look::Locked},
                      LookCase{"BelowReached", 12, false, {}, 11, Look::Passed},
                      LookCase{"Reached", 12, false, {}, 12, Look::Current},
                      LookCase{"AboveReached", 12, false, {}, 13, Look::Locked},
                      LookCase{"OpenedByVideo", 12, false, {40}, 40, Look::Passed},
                      LookCase{"BesideOpenedByVideo", 12, false, {40}, 41, Look::Locked},
                      LookCase{"LastReached", 100, false, {}, 100, Look::Current},
                      LookCase{"LastFinished", 100, true, {}, 100, Look::Passed},
                      LookCase{"BeforeLastFinished", 100, true, {}, 99, Look::Passed}),
    [](const auto& info) { return info.param.name; });

TEST_F(LevelSelectTest, EveryOpenRecomputesTheLooksOfTheButtonsItShowsAgain) {
  MakeScene();
  OpenListAt(1);
  ExpectLook(1, Look::Current);
  ExpectLook(2, Look::Locked);
  list->OnClose();
  // Progress moves from 1 to 3 while the list is closed. Level 1 must turn from current to passed
  // and level 2 from locked to passed, which fails if the buttons keep the looks of the first
  // opening.
  SectionSettings::SetLastLevel(3);
  OpenListAt(1);
  ExpectLook(1, Look::Passed);
  ExpectLook(2, Look::Passed);
  ExpectLook(3, Look::Current);
}

// `current` is the level the list opens at. `row` counts from 0 and is the row expected in view,
// which need not be the row of `current`.
struct JumpCase {
  const char* name;
  int current;
  bool scrollToFirst;
  int row;                                  // the row brought into view
  enum { Centred, AtBottom, AtTop } where;  // where its row is
};

class LevelSelectJump : public LevelSelectTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(LevelSelectJump, BringsTheCurrentRowIntoView) {
  const JumpCase& c = GetParam();
  SectionSettings::SetLastLevel(100);
  MakeScene();
  gc->currentLevelID = c.current;
  OpenList(c.scrollToFirst);
  // The position is measured from the row's own edge or middle, not compared with a fixed scroll
  // value, so the cases hold for another viewport or cell height. Half a unit is allowed for
  // rounding, except at the top, where the position is exactly 0.
  switch (c.where) {
    case JumpCase::Centred:
      EXPECT_NEAR(RowBelowTop(c.row, 0.5f), Scroller().ScrollRectSize() / 2, 0.5f);
      break;
    case JumpCase::AtBottom:
      EXPECT_NEAR(RowBelowTop(c.row, 1), Scroller().ScrollRectSize(), 0.5f);
      break;
    case JumpCase::AtTop:
      EXPECT_FLOAT_EQ(Scroller().ScrollPosition(), 0);
      break;
  }
  EXPECT_NE(Scroller().GetCellViewAtDataIndex(c.row), nullptr);
}

// A level's row is (level - 1) / 3, so 50 gives 16 and 91 gives 30. Levels 94 and 97 lie in rows
// 31 and 32, too near the end to be centred, so there the list runs on until row 33 touches the
// bottom. The last two cases use the smallest and largest int, where careless arithmetic on the
// level would overflow; they must end up at the top and at the bottom.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelSelectJump,
    // Level 5's row is too near the start to be centred: the list stops at its top.
    ::testing::Values(
        JumpCase{"Level5Row1NearTheStart", 5, false, 1, JumpCase::AtTop},
        JumpCase{"Level20CentresRow6", 20, false, 6, JumpCase::Centred},
        JumpCase{"Level50CentresRow16", 50, false, 16, JumpCase::Centred},
        JumpCase{"Level91ThreeRowsAboveTheLastCentres", 91, false, 30, JumpCase::Centred},
        JumpCase{"Level94TwoRowsAboveTheLastGoesToTheEnd", 94, false, 33, JumpCase::AtBottom},
        JumpCase{"Level97GoesToTheEnd", 97, false, 33, JumpCase::AtBottom},
        JumpCase{"Level1StaysAtTheTop", 1, false, 0, JumpCase::AtTop},
        JumpCase{"ScrollToFirstFromLevel60", 60, true, 0, JumpCase::AtTop},
        JumpCase{"LevelBelowTheFirstStaysAtTheTop", -2147483647 - 1, false, 0, JumpCase::AtTop},
        JumpCase{"LevelAboveTheLastGoesToTheEnd", 2147483647, false, 33, JumpCase::AtBottom}),
    [](const auto& info) { return info.param.name; });

// A stored number no level has would load nothing and leave an empty play field.
TEST_F(LevelSelectTest, StoredLevelOutsideTheLevelsPlaysTheNearestLevel) {
  // Numbers below 1 play level 1 and numbers above 100 play level 100. The smallest int is written
  // as a subtraction because 2147483648 itself does not fit an int.
  const struct {
    int stored;
    int played;
  } cases[] = {{0, 1}, {-1, 1}, {-2147483647 - 1, 1}, {101, 100}, {2147483647, 100}};
  // Stored before MakeScene, so that building the scene also meets a number no level has.
  SectionSettings::SetLastLevel(cases[0].stored);
  MakeScene();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    SectionSettings::SetLastLevel(c.stored);
    // Called by hand so that the controller takes the newly stored number into currentLevelID,
    // which the load below uses. One scene can then serve all five cases.
    gc->Start();
    // Cleared for each case, so the error count below covers just this load and the opening of the
    // list.
    log.Clear();
    gc->LoadLevel(gc->currentLevelID, false);
    Tick();
    EXPECT_EQ(LoadedLevel(), c.played);
    EXPECT_EQ(gc->currentState, game::State::Play);
    OpenList();
    EXPECT_NE(Button(c.played), nullptr) << "the list opens at the level played";
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0) << log.Lines()[0].text;
  }
}

TEST_F(LevelSelectTest, OpeningEndsPlayClosesTheInGameBarAndRestoresTheListsPlace) {
  MakeScene();
  // A running level and an open in-game bar give the opening something to end and to close; the
  // scroller is then pushed away from its place so that putting it back can be seen.
  gc->LoadLevel(1, false);
  ui->gamePlay->OnOpen();
  list->scroller->transform().SetLocalPosition({300, 40, 0});
  OpenList();
  EXPECT_EQ(gc->currentState, game::State::Menu);
  EXPECT_FALSE(Shown(ui->gamePlay->gameObject()));
  EXPECT_TRUE(Shown(*list->container));
  EXPECT_EQ(list->scroller->transform().localPosition(), list->originalScrollviewPos);
}

TEST_F(LevelSelectTest, EveryLevelShowsItsThumbnail) {
  // With the last level reached, none of the sampled levels is locked.
  SectionSettings::SetLastLevel(100);
  MakeScene();
  for (int id : {1, 10, 40, 77, 100}) {
    OpenListAt(id);
    LevelCellView* b = Button(id);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(Shown(b->levelPreview->gameObject())) << id;
    EXPECT_EQ(b->levelPreview->sprite->name(), "Sprites/SelectLevel/" + std::to_string(id));
  }
  // Looks back over all five openings for a sprite that the renderer reported as missing, which
  // the name comparison alone would not show.
  EXPECT_FALSE(log.Contains(eng::LogLevel::Error, "render: no sprite"));
}

TEST_F(LevelSelectTest, TappingAReachedLevelFadesIntoItsPlay) {
  SectionSettings::SetLastLevel(7);
  MakeScene();
  OpenListAt(5);
  game::SoundManager& sound = *game::SoundManager::instance;
  ASSERT_TRUE(Click(ButtonPath(5)));
  // Checked right after the tap, while the one-shot is still among the active ones; once the fade
  // has been stepped through it may have ended.
  EXPECT_TRUE(std::ranges::any_of(sound.audioSource->ActiveOneShots(), [&](const auto& shot) {
    return shot.clip == sound.choiceLevel;
  }));
  EXPECT_TRUE(Shown(*list->container)) << "the change waits for the covered screen";
  StepThroughFade();
  EXPECT_EQ(LoadedLevel(), 5);
  EXPECT_FALSE(gc->IsPlayAdsLevel());
  EXPECT_EQ(gc->currentState, game::State::Play);
  EXPECT_TRUE(Shown(ui->gamePlay->gameObject()));
  EXPECT_FALSE(Shown(*list->container));
  EXPECT_TRUE(MusicFrom(sound.listMusicGamePlay));
}

TEST_F(LevelSelectTest, ALockedLevelAsksForAVideoAndStaysLockedWithoutTheReward) {
  SectionSettings::SetLastLevel(12);
  MakeScene();
  OpenListAt(40);
  ASSERT_TRUE(Click(ButtonPath(40)));
  StepThroughFade();
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "Show Rewarded Ad"));
  EXPECT_TRUE(Shown(*list->container));
  // LoadedLevel() is 0 while no level is on the play field. The reward callback is not called in
  // this test, so asking for the video must by itself neither open the level nor store anything.
  EXPECT_EQ(LoadedLevel(), 0);
  EXPECT_TRUE(SectionSettings::GetListLevelUnlockByAds().empty());
  ExpectLook(40, Look::Locked);
}

TEST_F(LevelSelectTest, TheVideosRewardOpensTheLevelForGoodAndPlaysItWithoutMovingProgress) {
  SectionSettings::SetLastLevel(12);
  MakeScene();
  OpenListAt(40);
  ASSERT_TRUE(Click(ButtonPath(40)));
  // Stands for the end of a watched video: the test calls the button's reward callback itself. The
  // button is looked up again because only cells in sight can be found.
  Button(40)->OnUnlockVideoCompleted();
  EXPECT_EQ(SectionSettings::GetListLevelUnlockByAds(), std::vector<int>{40});
  EXPECT_TRUE(eng::KeyValueStore::HasKey("ListLevelUnlockByAdsKey"));
  StepThroughFade();
  EXPECT_EQ(LoadedLevel(), 40);
  EXPECT_TRUE(gc->IsPlayAdsLevel());

  // A win of level 40 would otherwise move progress far beyond 12. The second argument marks it as
  // played through a video, and such a win must leave the last level alone.
  WinLevel(40, true);
  EXPECT_EQ(SectionSettings::LastLevel(), 12);

  win->OnClickSelectLevel();
  StepThroughFade();
  OpenListAt(40);
  ExpectLook(40, Look::Passed);
  // The first tap already logged the request for a video, so without clearing the log the check
  // below would find that old line.
  log.Clear();
  ASSERT_TRUE(Click(ButtonPath(40)));
  StepThroughFade();
  EXPECT_FALSE(log.Contains(eng::LogLevel::Info, "Show Rewarded Ad"))
      << "an opened level asks no more";
  EXPECT_EQ(LoadedLevel(), 40);
  EXPECT_TRUE(gc->IsPlayAdsLevel());
  // Playing the opened level again must not add a second 40 to the stored list.
  EXPECT_EQ(SectionSettings::GetListLevelUnlockByAds(), std::vector<int>{40});
}

TEST_F(LevelSelectTest, WithoutTheBridgeALockedLevelLogsAndDoesNothing) {
  SectionSettings::SetLastLevel(12);
  MakeScene();
  // Removed after the scene is built, so the locked button meets the missing Bridge only when it
  // is tapped. Stepping through a fade afterwards gives a level change that was started by mistake
  // the time to show.
  eng::Destroy(*scene.Find("Bridge"));
  OpenListAt(40);
  ASSERT_TRUE(Click(ButtonPath(40)));
  StepThroughFade();
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error,
                           "ui: no Bridge to show the video that opens level 40; it stays locked"));
  EXPECT_TRUE(Shown(*list->container));
  EXPECT_EQ(LoadedLevel(), 0);
}

TEST_F(LevelSelectTest, BackGoesHomeWithTheMainMenuMusic) {
  MakeScene();
  // Closed first, so that a visible home screen at the end is the work of the back button.
  ui->home->OnClose();
  OpenList();
  ASSERT_TRUE(Click("LevelSelect/Container/BtnBack"));
  StepThroughFade();
  EXPECT_FALSE(Shown(*list->container));
  EXPECT_TRUE(Shown(ui->home->gameObject()));
  EXPECT_TRUE(MusicFrom(game::SoundManager::instance->listMusicMainMenu));
}

TEST_F(LevelSelectTest, DraggingTheListTurnsAPage) {
  MakeScene();
  OpenListAt(50);
  const float x = 540, y = 960;  // the middle of the list
  // Each pointer event gets a frame of its own, entered between BeginFrame and the scene's tick.
  // `py` runs up from the bottom of the 1920 pixel screen, so 1000 is passed on as 920.
  auto pointer = [&](auto event, float py) {
    eng::Input::BeginFrame();
    event(x, 1920 - py);  // window pixels run down from the top
    scene.Tick(screens_test::kFrame);
  };
  const float before = Scroller().ScrollPosition();
  pointer(eng::Input::PointerDown, y);
  // Six moves of 40 pixels carry the pointer up from 960 to 1200. Pulling the content up shows
  // later rows, so the scroll position has to grow.
  for (int i = 1; i <= 6; ++i) pointer(eng::Input::PointerMove, y + 40.0f * static_cast<float>(i));
  pointer(eng::Input::PointerUp, y + 240);
  EXPECT_GT(Scroller().ScrollPosition(), before);
  EXPECT_TRUE(game::SoundManager::instance->nextPageLevelAudioSource->isPlaying());
}

TEST(LevelCellViewHexToColor, ReadsHtmlColoursAndGivesBlackForAnythingElse) {
  eng::LogCapture log;
  struct Case {
    const char* hex;
    eng::Color color;
  };
  // In the short forms each digit is doubled, so "#f0a" reads as ff, 00, aa. Four or eight digits
  // include the alpha, and without it the alpha is 1. Capital and small letters read the same.
  const Case cases[] = {{"#a1a5bb", {0xa1 / 255.0f, 0xa5 / 255.0f, 0xbb / 255.0f, 1}},
                        {"#86DD46", {0x86 / 255.0f, 0xdd / 255.0f, 0x46 / 255.0f, 1}},
                        {"#f0a", {1, 0, 0xaa / 255.0f, 1}},
                        {"#f0a8", {1, 0, 0xaa / 255.0f, 0x88 / 255.0f}},
                        {"#00000080", {0, 0, 0, 0x80 / 255.0f}}};
  for (const Case& c : cases) EXPECT_EQ(LevelCellView::HexToColor(c.hex), c.color) << c.hex;
  // Has to come before the bad strings, which log an error each.
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
  for (const char* bad : {"a1a5bb", "#a1a5b", "#a1a5bg", "", "#", "green"}) {
    EXPECT_EQ(LevelCellView::HexToColor(bad), (eng::Color{0, 0, 0, 1})) << bad;
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, std::string("Invalid hex color code: ") + bad))
        << bad;
  }
}

}  // namespace
