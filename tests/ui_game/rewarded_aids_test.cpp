// Every rewarded aid against every way a rewarded video can end: the reward is granted exactly
// once or not at all, and the stored progress says the same.
#include <fstream>

#include "engine/render/line_renderer.h"
#include "engine/store/key_value_store.h"
#include "game/ui/level_select/level_cell_view.h"
#include "game/ui/level_select/list_level.h"
#include "game/services/ads_manager.h"
#include "game/ui/popup/win_popup.h"
#include "game/ui/shop/shop_unlock_popup.h"
#include "game/ui/shop/unlock_random_item.h"
#include "services/fakes.h"
#include "ui_game/game_scene_fixture.h"

namespace ui_game_test {
namespace {

using game::SectionSettings;

constexpr int kReached = 5;   // the player's LastLevel
// Has to stay above kReached, or the cell would open without a video.
constexpr int kLocked = 7;    // beyond it, offered for a video in the level list

// Level 5 of this test: the usual goal, plus a trap for the help to remove.
const char* kLevelWithTrap = R"({"name": "Level5", "prefab": "Prefabs/LevelBase",
  "overrides": {"": {"Level": {"traps": ["Trap"]}}},
  "children": [{"prefab": "Prefabs/Ground"}, {"prefab": "Prefabs/LinkWin", "transform": {"localPosition": [0, 0.5]}},
               {"name": "Trap", "transform": {"localPosition": [2, 3]}}]})";

// One way a video can end. `mediationReady` decides which of the two fakes receives the show, so
// `answer` must speak through that same fake: by ad unit for the mediation, by placement for the
// video network.
struct Outcome {
  const char* name;
  bool mediationReady;  // else the show goes to the video network
  bool granted;
  // What the services answer after the show was asked for.
  std::function<void(test::Fakes&, const std::string& unit, const std::string& placement)> answer;
};

// The tests use the index into this table as their parameter, so a new row runs against every aid
// by itself. The ten rows and twelve aids make 120 tests.
const Outcome kOutcomes[] = {
    {"watched, reward then close", true, true,
     [](test::Fakes& f, const std::string& u, const std::string&) { f.mediation->Reward(u); f.mediation->Hidden(u); }},
    {"watched, close then reward", true, true,
     [](test::Fakes& f, const std::string& u, const std::string&) { f.mediation->Hidden(u); f.mediation->Reward(u); }},
    {"reward notice twice", true, true,
     [](test::Fakes& f, const std::string& u, const std::string&) { f.mediation->Reward(u); f.mediation->Reward(u); f.mediation->Hidden(u); }},
    {"reward from another thread", true, true,
     [](test::Fakes& f, const std::string& u, const std::string&) {
       // Both notices arrive off the game's thread, so the grant can only show up once a later
       // update has taken them over; the test steps on before it checks.
       test::FromOtherThread([&] { f.mediation->Reward(u); f.mediation->Hidden(u); });
     }},
    {"closed early", true, false,
     [](test::Fakes& f, const std::string& u, const std::string&) { f.mediation->Hidden(u); }},
    {"display failed", true, false,
     [](test::Fakes& f, const std::string& u, const std::string&) { f.mediation->DisplayFailed(u); }},
    {"never answers", true, false, [](test::Fakes&, const std::string&, const std::string&) {}},
    {"video network watched", false, true,
     [](test::Fakes& f, const std::string&, const std::string& p) { f.video->Complete(p, game::ShowCompletionState::Completed); }},
    {"video network skipped", false, false,
     [](test::Fakes& f, const std::string&, const std::string& p) { f.video->Complete(p, game::ShowCompletionState::Skipped); }},
    {"video network show failed", false, false,
     [](test::Fakes& f, const std::string&, const std::string& p) { f.video->ShowFailed(p); }},
};

// A new aid needs its button in AskForTheAid, its effects in ExpectGranted, a text in Name and an
// entry in the Values list at the end.
enum class Aid { Hint, Help, BarSkip, BarSkipAsWin, LoseSkip, UnlockLevel, ShopHat, ShopSkin, ShopRope, ItemPopup,
                 BarOffer, WinOffer };

// The text becomes part of the test's name, so it must differ from aid to aid.
const char* Name(Aid aid) {
  switch (aid) {
    case Aid::Hint: return "hint";
    case Aid::Help: return "help";
    case Aid::BarSkip: return "skip from the bar";
    case Aid::BarSkipAsWin: return "skip as a win";
    case Aid::LoseSkip: return "skip from the lose popup";
    case Aid::UnlockLevel: return "unlock a level";
    case Aid::ShopHat: return "a hat in the shop";
    case Aid::ShopSkin: return "a skin in the shop";
    case Aid::ShopRope: return "a rope in the shop";
    case Aid::ItemPopup: return "the item popup";
    case Aid::BarOffer: return "the offer on the bar";
    case Aid::WinOffer: return "the offer on the win popup";
  }
  return "";
}

// A test pairs an aid with the index of an outcome. Start prepares services and progress,
// AskForTheAid presses the button, the outcome answers the show, and ExpectGranted compares scene,
// store and sent events with what the outcome promises. For the item offers, m_offer and the two
// offered types carry what was on show from the press to the check.
class RewardedAids : public GameScene, public ::testing::WithParamInterface<std::tuple<Aid, int>> {
 protected:
  Aid aid() const { return std::get<0>(GetParam()); }
  const Outcome& outcome() const { return kOutcomes[std::get<1>(GetParam())]; }
  // Both ids are read from the ad manager, so the answers name exactly the ad it asked for.
  const std::string& Unit() const { return game::AdsManager::Instance()->rewardedAdUnitId; }
  const std::string& Placement() const { return game::AdsManager::Instance()->videoNetworkRewardedAdUnitId; }

  // A returning player at level 5 on the home screen, every service started, the mediation
  // video loaded or not.
  void Start() {
    // Written over the level file before the launch, so that loading level 5 brings the trap that
    // the help removes.
    std::ofstream(eng::Resources::Root() / "Levels" / "Level5.json") << kLevelWithTrap;
    // The fakes go in before the launch, so the game starts up on them.
    test::ResetServices(fakes.Services());
    SectionSettings::SetLastLevel(kReached);
    LaunchReturning();
    fakes.analytics->dependencyCheck(game::DependencyStatus::Available);
    fakes.mediation->Start();
    fakes.video->Start();
    Tick();
    // Without this notice the mediation has nothing to show, and the press falls through to the
    // video network.
    if (outcome().mediationReady) fakes.mediation->Loaded(Unit());
    Tick();
  }
  // Why the last click failed, if it did.
  std::string LastError() const {
    // Searched from the newest line back, so the error closest to the failed click is reported.
    for (auto it = log.Lines().rbegin(); it != log.Lines().rend(); ++it)
      if (it->level == eng::LogLevel::Error) return it->text;
    return "";
  }
  // Play on home starts the highest level reached, which is 5 here. A failed ASSERT leaves only
  // this helper and not the test, so the steps after it still run and may fail as well.
  void PlayLevel5() {
    ASSERT_TRUE(Click("Home/BtnPlay"));
    Step(1);  // the fade out and back in
    ASSERT_EQ(gc().currentLevelID, kReached);
  }
  void OpenShopAt(const char* tab) {
    ASSERT_TRUE(Click("Home/BtnShop"));
    Step(0.6f);
    ASSERT_TRUE(Click(std::string("ShopPopup/Container/Panel/Tabs/") + tab));
  }
  // Presses the offer's button and remembers what it offered.
  void TakeOffer(game::ItemOffer& offer, const std::string& button) {
    // An offer that is hidden has nothing to win, so its button must be on screen before it is
    // pressed.
    ASSERT_TRUE(offer.gameObject().activeInHierarchy());
    m_offer = &offer;
    // The types are copied before the press, so the check does not depend on the items the offer
    // holds afterwards. Normal stands in for the kind that was not offered. The kind itself is
    // read from m_offer later.
    m_offeredHat = offer._currentHatItem ? offer._currentHatItem->Data.Type : game::HatType::Normal;
    m_offeredSkin = offer._currentSkinItem ? offer._currentSkinItem->Data.Type : game::SkinType::Normal;
    ASSERT_TRUE(Click(button)) << LastError();
  }
  // Brings the aid's button on screen and presses it.
  void AskForTheAid() {
    // Each case ends with a single press that asks for a video; what leads up to it differs. The
    // waits cover fades and opening popups, during which a button may not take a click yet.
    switch (aid()) {
      case Aid::Hint: PlayLevel5(); ASSERT_TRUE(Click("GamePlay/BottomBtn/BtnHint")) << LastError(); break;
      case Aid::Help: PlayLevel5(); ASSERT_TRUE(Click("GamePlay/BottomBtn/BtnHelp")) << LastError(); break;
      case Aid::BarSkip: PlayLevel5(); ASSERT_TRUE(Click("GamePlay/BottomBtn/BtnSkip")) << LastError(); break;
      case Aid::BarSkipAsWin: PlayLevel5(); bar().OnClickSkipLevel(); break;  // the bar's own skip, unbound
      case Aid::LoseSkip:
        PlayLevel5();
        Step(0.5f);
        // A shot into the sky misses the goal, and losing is the only way to this popup's skip
        // button.
        Shoot(kSky);
        ASSERT_TRUE(StepUntil([&] { return Shown("LosePopup"); }, 6));
        Step(1.1f);  // the skip button wakes after a second
        ASSERT_TRUE(Click("LosePopup/Container/Card/BtnSkip")) << LastError();
        break;
      case Aid::UnlockLevel: {
        ASSERT_TRUE(Click("Home/BtnLevels"));
        Step(1);
        game::LevelCellView* cell = nullptr;
        // The cell is found by its level number and not by a fixed path, so the test does not
        // depend on where the list puts level 7. The click then uses the full path of the cell
        // that was found.
        for (game::LevelCellView* c : scene->FindObjectsOfType<game::LevelCellView>())
          if (c->ID == kLocked) cell = c;
        ASSERT_NE(cell, nullptr);
        ASSERT_TRUE(eng::ui::UiEventSystem::ClickPath(cell->transform().Path()));
        break;
      }
      case Aid::ShopHat:
        OpenShopAt("TabHats");
        // The player owns only the free items at this point, so tapping any other one asks for a
        // video. The same holds for the skin and the rope below.
        ASSERT_TRUE(Click("ShopPopup/Container/Panel/HatTab/Content/Hat5")) << LastError();
        break;
      case Aid::ShopSkin:
        OpenShopAt("TabSkins");
        ASSERT_TRUE(Click("ShopPopup/Container/Panel/SkinTab/Content/Skin3")) << LastError();
        break;
      case Aid::ShopRope:
        OpenShopAt("TabRopes");
        ASSERT_TRUE(Click("ShopPopup/Container/Panel/LineTab/Content/Chain")) << LastError();
        break;
      case Aid::ItemPopup:
        PlayLevel5();
        // Opened directly, without waiting for a level that brings the popup by itself.
        ui().shopUnlockPopup->OnOpen();
        Step(0.6f);
        TakeOffer(*ui().shopUnlockPopup, "ShopUnlockPopup/Container/Card/BtnGetIt");
        break;
      case Aid::BarOffer:
        PlayLevel5();
        TakeOffer(*bar()._unlockRandomItem, "GamePlay/UnlockRandomItem");
        break;
      case Aid::WinOffer:
        PlayLevel5();
        Step(0.5f);
        // The offer sits on the win popup, so the level is really won first. That win also moves
        // the player's progress, which is why the check for this aid leaves LastLevel alone.
        Shoot(kGoal);
        ASSERT_TRUE(StepUntil([&] { return Shown("WinPopup"); }, 6));
        Step(0.6f);
        TakeOffer(*ui().winPopup->_unlockRandomItem, "WinPopup/Container/Card/UnlockRandomItem");
        break;
    }
  }
  // The item an offer showed is owned and worn exactly when the reward came, and once.
  void ExpectOfferWon(bool granted) {
    game::ShopPopup& shop = *ui().shopPopup;
    // The kind is 1 for a hat and 2 for a skin, and the offers hold nothing else.
    const bool hat = m_offer->currentItemType == 1;
    // Counted and not just looked up, so an item added twice by a repeated reward gives 2 and
    // fails.
    const int owned = hat ? static_cast<int>(std::ranges::count(shop.ListHatActives, m_offeredHat))
                          : static_cast<int>(std::ranges::count(shop.ListSkinActives, m_offeredSkin));
    EXPECT_EQ(owned, granted ? 1 : 0);
    // Comparing the two truth values covers both ends: the item must be worn after a reward, and
    // must not be worn without one.
    if (hat) EXPECT_EQ(SectionSettings::CurrentHatActive() == m_offeredHat, granted);
    else EXPECT_EQ(SectionSettings::CurrentSkinActive() == m_offeredSkin, granted);
    // The shop's lists in memory and the stored ones have to agree whether or not the reward came.
    EXPECT_EQ(shop.ListHatActives, SectionSettings::GetListHatActives()) << "as stored";
    EXPECT_EQ(shop.ListSkinActives, SectionSettings::GetListSkinActives()) << "as stored";
  }
  // The expected list in its stored order, the free item first and the won one behind it. Vectors
  // compare in order and length, so a duplicate fails too.
  template <class E>
  static std::vector<E> OwnedAfter(bool granted, E free, E won) {
    return granted ? std::vector<E>{free, won} : std::vector<E>{free};
  }
  int Sent(const std::string& name) const {
    int n = 0;
    // The comparison adds 1 for each event of that name and 0 for any other.
    for (const test::LoggedEvent& e : fakes.analytics->events) n += e.name == name;
    return n;
  }
  // Most checks are written as an equality with `granted`, so a missing reward and an unearned one
  // both fail. Aids that must not touch the progress also check that LastLevel is still 5.
  void ExpectGranted(bool granted) {
    // Fetched after the video has ended, as a granted skip has replaced the level by then.
    const game::Level* level = gc().currentLevel.Get();
    switch (aid()) {
      case Aid::Hint:
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->hint->activeSelf(), granted) << "the numbered markers";
        // The event goes out with the reward and not with the press, and once even when the reward
        // notice comes twice.
        EXPECT_EQ(Sent("Hint_05"), granted ? 1 : 0);
        EXPECT_EQ(SectionSettings::LastLevel(), kReached);
        break;
      case Aid::Help:
        ASSERT_NE(level, nullptr);
        // The help switches the trap off, so it is active exactly when nothing was granted.
        EXPECT_EQ(scene->Find("Game/LevelParent/Level5/Trap")->activeSelf(), !granted) << "the trap";
        EXPECT_EQ(SectionSettings::LastLevel(), kReached);
        break;
      case Aid::BarSkip:
      case Aid::LoseSkip:
        // Level 5 is the highest, so one skip stores 6. A reward counted twice would skip 6 as
        // well and store 7.
        EXPECT_EQ(SectionSettings::LastLevel(), granted ? kReached + 1 : kReached) << "moved on exactly once";
        if (granted) {
          EXPECT_EQ(gc().currentLevelID, kReached + 1);
          EXPECT_EQ(gc().currentState, game::State::Play);
        }
        break;
      case Aid::BarSkipAsWin:
        EXPECT_EQ(Shown("WinPopup"), granted) << "a skipped level is won";
        // The win itself moves the progress here, so it must be the same single step from 5 to 6.
        EXPECT_EQ(SectionSettings::LastLevel(), granted ? kReached + 1 : kReached);
        if (!granted) {
          EXPECT_EQ(gc().currentState, game::State::Play) << "the level goes on";
        }
        break;
      case Aid::UnlockLevel:
        // A level won by video goes into its own list. LastLevel must stay at 5, or level 6 would
        // be opened along with level 7.
        EXPECT_EQ(SectionSettings::GetListLevelUnlockByAds(), granted ? std::vector<int>{kLocked} : std::vector<int>{});
        EXPECT_EQ(SectionSettings::LastLevel(), kReached);
        // A granted unlock also starts the level at once, marked as opened by video; otherwise the
        // player has not gone there.
        EXPECT_EQ(gc().currentLevelID == kLocked && gc().IsPlayAdsLevel(), granted);
        EXPECT_EQ(Sent("Unlock_Level_By_Ad"), 1) << "sent before the video, whatever its end";
        break;
      case Aid::ShopHat:
        EXPECT_EQ(SectionSettings::GetListHatActives(), OwnedAfter(granted, game::HatType::Normal, game::HatType::Hat5));
        EXPECT_EQ(SectionSettings::CurrentHatActive() == game::HatType::Hat5, granted);
        // The hats are listed by value, so index 5 is Hat5. The badge shows while the hat can
        // still be won and goes with the reward.
        EXPECT_EQ(ui().shopPopup->shopHatItems[5]->_adsIcon->activeSelf(), !granted) << "the video badge";
        break;
      case Aid::ShopSkin:
        EXPECT_EQ(SectionSettings::GetListSkinActives(), OwnedAfter(granted, game::SkinType::Normal, game::SkinType::Skin3));
        EXPECT_EQ(SectionSettings::CurrentSkinActive() == game::SkinType::Skin3, granted);
        break;
      case Aid::ShopRope:
        EXPECT_EQ(SectionSettings::GetListLineActives(), OwnedAfter(granted, game::LineType::Line, game::LineType::Chain));
        // A won rope reaches the aiming hand right away, without loading a level.
        EXPECT_EQ(gc().aimFire->material->name(), granted ? "Shop/Line/Chain" : "Shop/Line/Line") << "the hand's rope";
        break;
      case Aid::ItemPopup: {
        ExpectOfferWon(granted);
        EXPECT_EQ(Shown("ShopUnlockPopup"), !granted) << "it stays open until won or declined";
        EXPECT_EQ(Sent("Item_Reward_Popup"), 1);
        const game::ItemOffer& barOffer = *bar()._unlockRandomItem;
        // The bar may have drawn a new offer after the win or may be hidden, so it is only looked
        // at when it shows. Each line compares within the kind that was won, because hat and skin
        // values are separate numberings.
        if (granted && barOffer.gameObject().activeSelf()) {
          EXPECT_FALSE(barOffer._currentHatItem && barOffer._currentHatItem->Data.Type == m_offeredHat &&
                       m_offer->currentItemType == 1) << "the bar never offers what was just won";
          EXPECT_FALSE(barOffer._currentSkinItem && barOffer._currentSkinItem->Data.Type == m_offeredSkin &&
                       m_offer->currentItemType == 2) << "the bar never offers what was just won";
        }
        break;
      }
      // Both offers behave alike and differ only in the event they send, so each must send its own
      // once and the other's not at all.
      case Aid::BarOffer:
      case Aid::WinOffer:
        ExpectOfferWon(granted);
        EXPECT_EQ(m_offer->gameObject().activeSelf(), !granted) << "a won offer hides";
        EXPECT_EQ(Sent("Item_Reward_GamePlay"), aid() == Aid::BarOffer ? 1 : 0);
        EXPECT_EQ(Sent("Item_Reward_Win"), aid() == Aid::WinOffer ? 1 : 0);
        break;
    }
    // Holds for every aid: neither a reward nor its absence may mark the whole game as passed.
    EXPECT_EQ(SectionSettings::PassTotalLevel(), false);
  }

  test::Fakes fakes;
  game::ItemOffer* m_offer = nullptr;
  game::HatType m_offeredHat = game::HatType::Normal;
  game::SkinType m_offeredSkin = game::SkinType::Normal;
};

TEST_P(RewardedAids, TheRewardIsGrantedExactlyOnceOrNotAtAllAndStoredProgressMatches) {
  Start();
  AskForTheAid();
  Tick();  // the show runs in the ad manager's next update
  // Adding up both fakes proves that one press asks one service, and does not fall through to the
  // second after the first took the show.
  ASSERT_EQ(fakes.mediation->shows.size() + fakes.video->shows.size(), 1u) << "one video per press";
  outcome().answer(fakes, Unit(), Placement());
  // A skip that counts as a win needs longer, as the win popup opens only some time after the
  // level has ended.
  Step(aid() == Aid::BarSkipAsWin ? 3 : 1.5f);  // the hand-over, then any fade or the win popup
  ExpectGranted(outcome().granted);
}

INSTANTIATE_TEST_SUITE_P(
    EveryAidTimesEveryOutcome, RewardedAids,
    ::testing::Combine(::testing::Values(Aid::Hint, Aid::Help, Aid::BarSkip, Aid::BarSkipAsWin, Aid::LoseSkip,
                                         Aid::UnlockLevel, Aid::ShopHat, Aid::ShopSkin, Aid::ShopRope, Aid::ItemPopup,
                                         Aid::BarOffer, Aid::WinOffer),
                       ::testing::Range(0, static_cast<int>(std::size(kOutcomes)))),
    [](const auto& info) {
      std::string name = std::string(Name(std::get<0>(info.param))) + "_" + kOutcomes[std::get<1>(info.param)].name;
      // Test names may hold only letters, digits and underscores, so anything else becomes an
      // underscore: "hint" with "closed early" gives "hint_closed_early". The result must stay
      // unique, so names that differ only in punctuation would clash.
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

}  // namespace
}  // namespace ui_game_test

namespace ui_game_test {
namespace {

// These tests call the skips directly, without a video, to pin down which level is stored and
// which one is loaded next.
class Skips : public GameScene {
 protected:
  // A returning player whose highest level is `lastLevel`, playing `id` (opened by video when
  // it lies beyond), with every service faked and nothing ever rewarded by itself.
  void PlayAt(int id, int lastLevel) {
    test::ResetServices(fakes.Services());
    SectionSettings::SetLastLevel(lastLevel);
    LaunchReturning();
    // The second argument marks a level opened by video. With 40 played and 12 reached it is true;
    // with 12 played and 40 reached it is a plain replay.
    gc().LoadLevel(id, id > lastLevel);
    Tick();
  }
  test::Fakes fakes;
};

TEST_F(Skips, TheSkipsMoveTheStoredLevelOnlyFromTheHighestLevelAndLoadTheNext) {
  struct Case {
    int id, lastLevel;
    int storedAfter, loadedAfter;
  };
  // At the highest level both numbers move on, 40 to 41. A replay of 12 loads 13 and leaves 40
  // stored. From 99 the skip still reaches the last level, 100.
  for (const Case& c : {Case{40, 40, 41, 41}, Case{12, 40, 40, 13}, Case{99, 99, 100, 100}}) {
    for (bool withVideo : {true, false}) {
      SCOPED_TRACE(std::to_string(c.id) + (withVideo ? " SkipNewLevel" : " SkipLevel"));
      PlayAt(c.id, c.lastLevel);
      // Without a video in between, both skips must give the same result for these levels. PlayAt
      // starts the game afresh for each run, so one skip does not affect the next.
      withVideo ? gc().SkipNewLevel() : gc().SkipLevel();
      Tick();
      EXPECT_EQ(SectionSettings::LastLevel(), c.storedAfter);
      EXPECT_EQ(gc().currentLevelID, c.loadedAfter);
      EXPECT_EQ(gc().currentLevelObject->name(), "Level" + std::to_string(c.loadedAfter));
      EXPECT_FALSE(SectionSettings::PassTotalLevel());
    }
  }
}

TEST_F(Skips, OnTheLastLevelTheVideoSkipLeavesForTheListWhileThePlainSkipReloadsIt) {
  PlayAt(100, 100);
  // No level follows 100, so this skip has nothing to load: the level is taken away and the list
  // opens after the fade.
  gc().SkipNewLevel();
  Step(1);
  EXPECT_FALSE(gc().currentLevelObject);
  EXPECT_FALSE(Shown("GamePlay"));
  EXPECT_TRUE(Shown("LevelSelect/Container"));
  EXPECT_EQ(SectionSettings::LastLevel(), 100);
  EXPECT_FALSE(SectionSettings::PassTotalLevel()) << "a skip never passes the last level";

  // Started again from scratch, since the first half has left the level.
  PlayAt(100, 100);
  gc().SkipLevel();
  Tick();
  EXPECT_EQ(gc().currentLevelObject->name(), "Level100");
  EXPECT_EQ(gc().currentState, game::State::Play);
}

TEST_F(Skips, SkippingALevelOpenedByVideoLoadsTheHighestLevelAndStoresNothing) {
  PlayAt(40, 12);
  ASSERT_TRUE(gc().IsPlayAdsLevel());
  // Neither 40 nor 41 may become the stored level, as the player has only earned 12. The skip goes
  // back to 12, which is a normal level again.
  gc().SkipNewLevel();
  Tick();
  EXPECT_EQ(gc().currentLevelID, 12);
  EXPECT_FALSE(gc().IsPlayAdsLevel());
  EXPECT_EQ(SectionSettings::LastLevel(), 12);
}

TEST_F(Skips, InTheMenuStateTheAidButtonsAskForNoVideo) {
  PlayAt(5, 5);
  gc().currentState = game::State::Menu;  // as while a popup shows
  gc().WatchHintVideo();
  gc().WatchHelpVideo();
  gc().OnSkipLevelButtonClick();
  // Shows run in the ad manager's update, so it gets half a second to start one before both fakes
  // are found empty.
  Step(0.5f);
  EXPECT_TRUE(fakes.mediation->shows.empty());
  EXPECT_TRUE(fakes.video->shows.empty());
  EXPECT_FALSE(log.Contains(eng::LogLevel::Info, "Show Rewarded Ad"));
}

}  // namespace
}  // namespace ui_game_test
