// The shop in the real game scene: its catalogue, owned and worn items as stored, the badges, the
// change events, the dressing of skeletons and the random item offers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/random.h"
#include "game/core/charactor/charactor.h"
#include "engine/render/line_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/ui/skeleton_graphic.h"
#include "game/foundation/event_dispacher.h"
#include "game/foundation/event_name.h"
#include "game/ui/shop/shop_event_listener.h"
#include "game/ui/shop/shop_unlock_popup.h"
#include "game/ui/shop/unlock_random_item.h"
#include "game_scene_fixture.h"

namespace ui_game_test {
namespace {

using game::HatType;
using game::LineType;
using game::SectionSettings;
using game::ShopDataType;
using game::SkinType;
using Store = eng::KeyValueStore;

// Counts the shop's change events.
class ChangeProbe final : public eng::Component {
 public:
  int hats = 0, skins = 0, lines = 0;
  void Awake() override {
    game::EventDispacher<>::AddListener(game::EventName::On_Hat_Changed, game::Callback<>::Bind(this, &ChangeProbe::Hat));
    game::EventDispacher<>::AddListener(game::EventName::On_Skin_Changed, game::Callback<>::Bind(this, &ChangeProbe::Skin));
    game::EventDispacher<>::AddListener(game::EventName::On_Line_Changed, game::Callback<>::Bind(this, &ChangeProbe::Line));
  }
  // Each Bind must name the same object and method as in Awake for the listener to be found. One
  // left behind would be called on a destroyed component when the next launch changes an item.
  void OnDestroy() override {
    game::EventDispacher<>::RemoveListener(game::EventName::On_Hat_Changed, game::Callback<>::Bind(this, &ChangeProbe::Hat));
    game::EventDispacher<>::RemoveListener(game::EventName::On_Skin_Changed, game::Callback<>::Bind(this, &ChangeProbe::Skin));
    game::EventDispacher<>::RemoveListener(game::EventName::On_Line_Changed, game::Callback<>::Bind(this, &ChangeProbe::Line));
  }

 private:
  void Hat() { ++hats; }
  void Skin() { ++skins; }
  void Line() { ++lines; }
};

// A figure with the names the shop relies on, so these tests do not wait for the hat art.
constexpr const char* kFigure = R"({
  "bones": [{"name": "root"}, {"name": "head", "parent": "root", "y": 0.5}],
  "slots": [{"name": "body", "bone": "root", "attachment": "body"}, {"name": "hair-item", "bone": "head"}],
  "skins": {
    "default": {"attachments": {"body": {"body": {"sprite": "Charactor/body"}},
                                "hair-item": {"hat3": {"sprite": "Charactor/head"}, "hat5": {"sprite": "Charactor/head"}}}},
    "skin-none": {}, "skin2": {}
  }})";

// Most tests launch the game and then call the shop's own methods, checking the items, the stored
// lists and the skeletons afterwards. A launch builds a new scene, so references taken from shop()
// do not outlive the next one.
class ShopTest : public GameScene {
 protected:
  game::ShopPopup& shop() const { return *ui().shopPopup; }
  // For hats and skins the index equals the enum value, which the catalogue test proves; ropes
  // follow the order of their member list. The index is not checked, so it must lie within the
  // list.
  template <class Item>
  Item& ItemAt(const std::vector<eng::Handle<Item>>& items, int index) const {
    return *items[static_cast<size_t>(index)];
  }
  // Looks at the badge's own switch and not at its parents, so it also works while the shop is
  // closed.
  static bool On(const eng::Handle<eng::GameObject>& badge) { return badge->activeSelf(); }
  // The three badges of an item as text: "ads", "worn" or "" (owned, not worn).
  template <class Item>
  static std::string Badges(const Item& item) {
    // All three badges are compared each time, so any combination that belongs to none of the
    // three states shows up as "mixed".
    if (On(item._useObj) && On(item._tickIcon) && !On(item._adsIcon)) return "worn";
    if (!On(item._useObj) && !On(item._tickIcon) && On(item._adsIcon)) return "ads";
    if (!On(item._useObj) && !On(item._tickIcon) && !On(item._adsIcon)) return "";
    return "mixed";
  }
  // Created after the launch, so changes made while the game starts are not counted.
  ChangeProbe& Probe() { return scene->CreateGameObject("Probe").AddComponent<ChangeProbe>(); }

  // A figure dressed by a skin listener and then a hat listener, as the character is.
  eng::SkeletonAnimation& Figure() {
    eng::GameObject& go = scene->CreateGameObject("Figure");
    // Kept inactive until both listeners know their kind and the skeleton data is set. Switched on
    // any earlier, a listener would start with the wrong kind or with nothing to dress.
    go.SetActive(false);
    auto& anim = go.AddComponent<eng::SkeletonAnimation>();
    anim.skeletonData = eng::SkeletonData::Parse(kFigure, "Figure");
    go.AddComponent<game::ShopEventListener>()._dataType = ShopDataType::Skin;
    go.AddComponent<game::ShopEventListener>()._dataType = ShopDataType::Hat;
    go.SetActive(true);
    return anim;
  }
  // The slot is used without a check, so the figure must have a "hair-item" slot, as kFigure does.
  static std::string Hat(eng::SkeletonAnimation& anim) { return anim.Skeleton().FindSlot("hair-item")->AttachmentName(); }
  static std::string Skin(eng::SkeletonAnimation& anim) {
    const eng::Skin* skin = anim.Skeleton().CurrentSkin();
    // A figure has no current skin until its listener has run, and the text makes that state
    // comparable.
    return skin ? skin->Name() : "(none)";
  }
};

TEST_F(ShopTest, TheCatalogueHoldsOneItemPerValueInOrderWithTheSkeletonNamesAndPictures) {
  LaunchReturning();
  // One free item and the numbered ones: 30 hats, 18 skins and the ropes, of which there are 11 in
  // all.
  ASSERT_EQ(shop().shopHatItems.size(), 31u);
  ASSERT_EQ(shop().shopSkinItems.size(), 19u);
  ASSERT_EQ(shop().shopLineItems.size(), 11u);
  EXPECT_EQ(ItemAt(shop().shopHatItems, 0).Data.AttachmentName, "");
  EXPECT_EQ(ItemAt(shop().shopSkinItems, 0).Data.SkinName, "");
  // Each number is checked against type, skeleton name and picture together, so one item out of
  // place fails with its position.
  for (int n = 1; n <= 30; ++n) {
    const auto& data = ItemAt(shop().shopHatItems, n).Data;
    EXPECT_EQ(static_cast<int>(data.Type), n);
    EXPECT_EQ(data.AttachmentName, "hat" + std::to_string(n));
    EXPECT_EQ(data.IconUnlockPath, "Shop/HatReward/Hat" + std::to_string(n));
  }
  for (int n = 1; n <= 18; ++n) {
    const auto& data = ItemAt(shop().shopSkinItems, n).Data;
    EXPECT_EQ(static_cast<int>(data.Type), n);
    EXPECT_EQ(data.SkinName, "skin" + std::to_string(n));
    EXPECT_EQ(data.IconUnlockPath, "Shop/SkinReward/Skin" + std::to_string(n));
  }
  int i = 0;
  // Rope names are no numbers, so the list is walked along the enum's members with `i` counting
  // beside it. Loading the material also proves that the asset exists under that name.
  for (const auto& [line, name] : eng::EnumMembers<LineType>::kList) {
    const auto& data = ItemAt(shop().shopLineItems, i++).Data;
    EXPECT_EQ(data.Type, line);
    EXPECT_EQ(data.MaterialPath, "Shop/Line/" + std::string(name));
    EXPECT_NE(eng::Material::LoadAsset(data.MaterialPath), nullptr) << name;
  }
}

// What is stored, byte for byte, after a start and the changes of each row.
TEST_F(ShopTest, OwnedListsOnlyGrowHoldEachItemOnceAndAreStoredByMemberName) {
  // One case: `stored` is put into the empty store before the launch, `change` runs on the started
  // shop, and `key` must then hold exactly `expected`. An empty `change` tests what the start
  // alone writes.
  struct Row {
    const char* what;
    std::vector<std::pair<const char*, const char*>> stored;  // raw store values before the start
    std::function<void(game::ShopPopup&)> change;
    const char* key;
    const char* expected;
  };
  // Besides growing, the lists are repaired at the start: the free item is put in front when it is
  // missing, and a worn item that is not in the owned list is added. The text is compared as a
  // whole, so order and repeats count.
  const std::vector<Row> rows = {
      {"first start: the free hat", {}, {}, "ListHatActivesKey", "AwY=|Normal"},
      {"first start: the free skin", {}, {}, "ListSkinActivesKey", "AwY=|Normal"},
      {"first start: the plain rope", {}, {}, "ListLineActivesKey", "AwQ=|Line"},
      {"winning Hat5 from empty storage", {}, [](auto& s) { s.ChangeHat(HatType::Hat5); }, "ListHatActivesKey",
       "AwYE|NormalHat5"},
      {"... and it is worn", {}, [](auto& s) { s.ChangeHat(HatType::Hat5); }, "CurrentHatDataKey", "Hat5"},
      {"a hat already owned is not added again", {},
       [](auto& s) {
         s.ChangeHat(HatType::Hat5);
         s.ChangeHat(HatType::Normal);
         s.ChangeHat(HatType::Hat5);
       },
       "ListHatActivesKey", "AwYE|NormalHat5"},
      {"a stored list without the free hat gets it in front", {{"ListHatActivesKey", "AwQ=|Hat3"}}, {},
       "ListHatActivesKey", "AwYE|NormalHat3"},
      {"a worn hat missing from the owned list is owned again", {{"CurrentHatDataKey", "Hat7"}}, {},
       "ListHatActivesKey", "AwYE|NormalHat7"},
      {"skins in order of winning", {},
       [](auto& s) {
         s.ChangeSkin(SkinType::Skin18);
         s.ChangeSkin(SkinType::Skin2);
       },
       "ListSkinActivesKey", "AwYGBQ==|NormalSkin18Skin2"},
      {"a rope", {}, [](auto& s) { s.ChangeLine(LineType::Rainbow); }, "ListLineActivesKey", "AwQH|LineRainbow"},
      {"... and it is worn", {}, [](auto& s) { s.ChangeLine(LineType::Rainbow); }, "CurrentLineDataKey", "Rainbow"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // All six keys are cleared for every row, since the store outlives a launch and would carry
    // items from one row into the next.
    for (const char* key : {"ListHatActivesKey", "ListSkinActivesKey", "ListLineActivesKey", "CurrentHatDataKey",
                            "CurrentSkinDataKey", "CurrentLineDataKey"})
      Store::DeleteKey(key);
    for (auto [key, value] : row.stored) Store::SetString(key, value);
    LaunchReturning();
    // An empty function would throw when called, so rows without a change skip it.
    if (row.change) row.change(shop());
    EXPECT_EQ(Store::GetString(row.key), row.expected);
    // A restart reads back what the shop holds.
    const std::vector<HatType> hats = shop().ListHatActives;
    const std::vector<SkinType> skins = shop().ListSkinActives;
    const HatType worn = shop().CurrentHat->Data.Type;
    // The values above are copies, because this launch replaces the shop they came from. Reading
    // them back proves that what was stored can be parsed again.
    LaunchReturning();
    EXPECT_EQ(shop().ListHatActives, hats);
    EXPECT_EQ(shop().ListSkinActives, skins);
    EXPECT_EQ(shop().CurrentHat->Data.Type, worn);
  }
}

TEST_F(ShopTest, BadgesShowTheWornItemOwnedItemsAndTheRestByVideo) {
  LaunchReturning();
  auto& hats = shop().shopHatItems;
  EXPECT_EQ(Badges(ItemAt(hats, 0)), "worn");
  // Hats 1 to 30; the free one at 0 was checked above.
  for (int i = 1; i < 31; ++i) EXPECT_EQ(Badges(ItemAt(hats, i)), "ads") << i;
  EXPECT_EQ(Badges(ItemAt(shop().shopSkinItems, 0)), "worn");
  EXPECT_EQ(Badges(ItemAt(shop().shopSkinItems, 7)), "ads");

  shop().ChangeHat(HatType::Hat5);
  EXPECT_EQ(Badges(ItemAt(hats, 5)), "worn");
  // Taking a hat off keeps it owned, so it loses the worn badges without asking for a video.
  EXPECT_EQ(Badges(ItemAt(hats, 0)), "");
  EXPECT_EQ(Badges(ItemAt(hats, 6)), "ads");
  EXPECT_TRUE(SectionSettings::CurrentHatActive() == HatType::Hat5);
}

TEST_F(ShopTest, EachChangeIsAnnouncedOnceAndTapsOnOwnedItemsNeedNoVideo) {
  LaunchReturning();
  ChangeProbe& probe = Probe();
  shop().ChangeHat(HatType::Hat5);
  EXPECT_EQ(probe.hats, 1);
  EXPECT_EQ(probe.skins, 0);
  shop().ChangeSkin(SkinType::Skin3);
  shop().ChangeLine(LineType::Ice);
  // The counters are read again after changes of the other kinds, so an event sent under the wrong
  // name would show.
  EXPECT_EQ(probe.hats, 1);
  EXPECT_EQ(probe.skins, 1);
  EXPECT_EQ(probe.lines, 1);

  ItemAt(shop().shopHatItems, 5).OnItemClick();  // the worn one: nothing
  EXPECT_EQ(probe.hats, 1);
  ItemAt(shop().shopHatItems, 0).OnItemClick();  // owned: worn at once
  EXPECT_EQ(probe.hats, 2);
  EXPECT_TRUE(SectionSettings::CurrentHatActive() == HatType::Normal);
  // Nothing in this test completes a video, so the tap may neither announce, wear nor own the hat.
  ItemAt(shop().shopHatItems, 9).OnItemClick();  // not owned: only a video could win it
  EXPECT_EQ(probe.hats, 2);
  EXPECT_TRUE(SectionSettings::CurrentHatActive() == HatType::Normal);
  EXPECT_EQ(Badges(ItemAt(shop().shopHatItems, 9)), "ads");
}

TEST_F(ShopTest, AListenerDressesItsSkinAfterTenMillisecondsAndTheHatAfterFifteen) {
  LaunchReturning();
  shop().ChangeSkin(SkinType::Skin2);
  shop().ChangeHat(HatType::Hat3);
  // The catalogue's names are set to ones that kFigure has, so the test depends on the figure
  // above and not on the shipped art. This comes before the figure is made, as its listeners read
  // the worn items when they start.
  ItemAt(shop().shopSkinItems, 2).Data.SkinName = "skin2";
  ItemAt(shop().shopHatItems, 3).Data.AttachmentName = "hat3";
  eng::SkeletonAnimation& figure = Figure();
  // Steps of 2.5 ms are fine enough to tell 10 ms from 15 ms. Ticks of 3, 2 and 2 steps end at
  // 7.5, 12.5 and 17.5 ms, each between two events and never on one. The scene is ticked directly
  // to get that step.
  const float step = 0.0025f;
  auto tick = [&](int n) {
    for (int i = 0; i < n; ++i) scene->Tick(step);
  };
  tick(3);  // 0.0075 s
  EXPECT_EQ(Skin(figure), "(none)");
  tick(2);  // 0.0125 s
  EXPECT_EQ(Skin(figure), "skin2");
  EXPECT_EQ(Hat(figure), "") << "the skin comes first";
  tick(2);  // 0.0175 s
  EXPECT_EQ(Hat(figure), "hat3");

  // Changes reach it at once, also while it is hidden; each kind only its own.
  figure.gameObject().SetActive(false);
  // Renamed before the change, since the listener looks the name up when the event comes. No tick
  // follows, so the hat must be on as soon as ChangeHat returns.
  ItemAt(shop().shopHatItems, 5).Data.AttachmentName = "hat5";
  shop().ChangeHat(HatType::Hat5);
  EXPECT_EQ(Hat(figure), "hat5");
  EXPECT_EQ(Skin(figure), "skin2");
  shop().ChangeHat(HatType::Normal);
  EXPECT_EQ(Hat(figure), "") << "the free hat shows nothing";
  // The free skin is a real skin of the figure, "skin-none", and not the absence of one.
  shop().ChangeSkin(SkinType::Normal);
  EXPECT_EQ(Skin(figure), "skin-none");
}

TEST_F(ShopTest, TheCharacterOnTheHomeScreenInTheShopAndInALevelIsDressedAndTheRopeStyled) {
  LaunchReturning();
  shop().ChangeLine(LineType::Chain);
  Step(0.1f);
  shop().ChangeSkin(SkinType::Normal);
  ASSERT_TRUE(Click("Home/BtnShop"));  // the shop's own figure dresses as the shop opens
  Step(0.1f);
  // Home's figure was already there when the skin changed, while the shop's figure starts only as
  // the shop opens. Both must end up with the same skin.
  for (auto* figure : {&Get<eng::ui::SkeletonGraphic>("Home/Hero"),
                       &Get<eng::ui::SkeletonGraphic>("ShopPopup/Container/Panel/Stage/Hero")}) {
    ASSERT_NE(figure->Skeleton().CurrentSkin(), nullptr);
    EXPECT_EQ(figure->Skeleton().CurrentSkin()->Name(), "skin-none");
  }
  EXPECT_EQ(gc().aimFire->material->name(), "Shop/Line/Chain");
  ASSERT_TRUE(Click("ShopPopup/Container/Panel/BtnClose"));
  Step(0.6f);
  ASSERT_TRUE(Click("Home/BtnPlay"));
  Step(1.5f);
  ASSERT_NE(gc().currentLevel.Get(), nullptr);
  // In a level the character is a SkeletonAnimation, while the two figures in the menus are
  // SkeletonGraphics; the listeners have to dress both kinds.
  auto* character = gc().currentLevel->charactor->gameObject().GetComponent<eng::SkeletonAnimation>();
  ASSERT_NE(character->Skeleton().CurrentSkin(), nullptr);
  EXPECT_EQ(character->Skeleton().CurrentSkin()->Name(), "skin-none");
  // One listener for the skin and one for the hat.
  EXPECT_EQ(character->gameObject().GetComponents<game::ShopEventListener>().size(), 2u);
}

// The offer's draw on the shared generator, replayed here step by step.
TEST_F(ShopTest, OffersDrawAKindThenAnItemNotOwnedOnTheSharedGenerator) {
  struct Row {
    const char* what;
    int ownedHats;   // the first n hat values owned
    int ownedSkins;  // likewise for skins
  };
  // The rows cover both kinds open, only a skin left (value 18), only a hat left (value 30), and a
  // draw from the middle of both lists.
  const std::vector<Row> rows = {{"only the free items", 1, 1}, {"every hat, one skin left", 31, 18},
                                 {"one hat left, every skin", 30, 19}, {"half of each", 15, 10}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    std::vector<HatType> hats;
    for (int i = 0; i < row.ownedHats; ++i) hats.push_back(static_cast<HatType>(i));
    std::vector<SkinType> skins;
    for (int i = 0; i < row.ownedSkins; ++i) skins.push_back(static_cast<SkinType>(i));
    SectionSettings::SetListHatActives(hats);
    SectionSettings::SetListSkinActives(skins);
    LaunchReturning();
    game::UnlockRandomItem& offer = *bar()._unlockRandomItem;
    EXPECT_TRUE(ui().shopUnlockPopup->CanOpen());
    for (uint64_t seed = 1; seed <= 20; ++seed) {
      eng::Random::InitState(seed);
      std::vector<int> kinds;
      if (row.ownedHats < 31) kinds.push_back(1);
      if (row.ownedSkins < 19) kinds.push_back(2);
      // The kind is drawn even when only one is left, since the replay must make the same calls in
      // the same order as the offer. Leaving one out would shift the next draw.
      const int kind = kinds[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(kinds.size())))];
      const int left = kind == 1 ? 31 - row.ownedHats : 19 - row.ownedSkins;
      // The owned items are the first values, so the unowned ones follow without gaps. With 15
      // hats owned, 16 are left, and a draw of 3 means the hat with value 18.
      const int value = (kind == 1 ? row.ownedHats : row.ownedSkins) + eng::Random::Range(0, left);

      // The same seed again, so the offer sees the numbers the replay has just used.
      eng::Random::InitState(seed);
      offer.TryGetRandomItem();
      ASSERT_TRUE(offer.gameObject().activeSelf());
      EXPECT_EQ(offer.currentItemType, kind);
      EXPECT_EQ(offer._currentLineItem.Get(), nullptr);
      if (kind == 1) {
        ASSERT_NE(offer._currentHatItem.Get(), nullptr);
        EXPECT_EQ(static_cast<int>(offer._currentHatItem->Data.Type), value) << seed;
        // The kind not drawn must be cleared, or an item from an earlier seed would remain beside
        // the new one.
        EXPECT_EQ(offer._currentSkinItem.Get(), nullptr);
      } else {
        ASSERT_NE(offer._currentSkinItem.Get(), nullptr);
        EXPECT_EQ(static_cast<int>(offer._currentSkinItem->Data.Type), value) << seed;
        EXPECT_EQ(offer._currentHatItem.Get(), nullptr);
      }
    }
  }
}

TEST_F(ShopTest, WithEverythingOwnedTheOffersHideAndThePopupCannotOpen) {
  std::vector<HatType> hats;
  // Taken from the enum's own member list, so the test still owns everything when a hat or skin is
  // added.
  for (const auto& [hat, name] : eng::EnumMembers<HatType>::kList) hats.push_back(hat);
  std::vector<SkinType> skins;
  for (const auto& [skin, name] : eng::EnumMembers<SkinType>::kList) skins.push_back(skin);
  SectionSettings::SetListHatActives(hats);
  SectionSettings::SetListSkinActives(skins);
  LaunchReturning();
  EXPECT_FALSE(ui().shopUnlockPopup->CanOpen());
  // Switched on first, so that finding it off afterwards proves that the failed draw hid it.
  bar()._unlockRandomItem->gameObject().SetActive(true);
  bar()._unlockRandomItem->TryGetRandomItem();
  EXPECT_FALSE(bar()._unlockRandomItem->gameObject().activeSelf());
}

TEST_F(ShopTest, TheItemPopupComesHalfASecondIntoLevelsThreeAndEightButNotNineOrAReplay) {
  // With 9 reached, levels 3, 8 and 9 can all be played without a video.
  SectionSettings::SetLastLevel(9);
  LaunchReturning();
  game::ShopUnlockPopup& popup = *ui().shopUnlockPopup;
  struct Case {
    int level;
    bool replay, opens;
  };
  for (const Case& c : {Case{3, false, true}, Case{8, false, true}, Case{9, false, false}, Case{8, true, false}}) {
    SCOPED_TRACE(c.level);
    // Closed before each case, or the popup from the case before would still be open.
    popup.OnClose();
    gc().SetIsReplayLevel(c.replay);
    gc().LoadLevel(c.level, false);
    // One frame short of half a second nothing may show yet. Two more frames pass the mark with a
    // frame to spare, so rounding in the summed time does not matter.
    Step(0.5f - kFrame);
    EXPECT_FALSE(popup.gameObject().activeSelf());
    Step(2 * kFrame);
    EXPECT_EQ(popup.gameObject().activeSelf(), c.opens);
  }
}

TEST_F(ShopTest, TheItemPopupsDeclineButtonGrowsInOnlyAfterThreeSeconds) {
  LaunchReturning();
  game::ShopUnlockPopup& popup = *ui().shopUnlockPopup;
  popup.OnOpen();
  EXPECT_TRUE(popup.gameObject().activeSelf());
  eng::Transform& loseIt = popup._btnLoseIt->transform();
  EXPECT_EQ(loseIt.localScale().x, 0);
  // Still at zero one frame before the three seconds are over; the 0.6 seconds after that leave
  // room for the whole growth.
  Step(3 - kFrame);
  EXPECT_EQ(loseIt.localScale().x, 0);
  Step(0.6f);
  EXPECT_FLOAT_EQ(loseIt.localScale().x, 1);
  ASSERT_TRUE(Click("ShopUnlockPopup/Container/Card/BtnLoseIt"));
  // Declining closes the popup at once, with no step in between.
  EXPECT_FALSE(popup.gameObject().activeSelf());
}

TEST_F(ShopTest, TheShopOpensFromHomeAndTheBarAndItsTabsSwitchPages) {
  LaunchReturning();
  ASSERT_TRUE(Click("Home/BtnShop"));
  Step(0.6f);
  EXPECT_TRUE(Shown("ShopPopup/Container/Panel/HatTab"));
  ASSERT_TRUE(Click("ShopPopup/Container/Panel/Tabs/TabSkins"));
  EXPECT_TRUE(Shown("ShopPopup/Container/Panel/SkinTab"));
  EXPECT_FALSE(Shown("ShopPopup/Container/Panel/HatTab"));
  ASSERT_TRUE(Click("ShopPopup/Container/Panel/Tabs/TabRopes"));
  EXPECT_TRUE(Shown("ShopPopup/Container/Panel/LineTab"));
  EXPECT_FALSE(Shown("ShopPopup/Container/Panel/SkinTab"));
  ASSERT_TRUE(Click("ShopPopup/Container/Panel/LineTab/Content/Line"));  // worn already: nothing changes
  ASSERT_TRUE(Click("ShopPopup/Container/Panel/BtnClose"));
  Step(0.2f);
  // The first close is still running at 0.2 seconds and would hide the shop within the next 0.6.
  // Opening it again has to cancel that, and the close after it must still work.
  shop().OnOpen();  // opened again while it fades out: it stays
  Step(0.6f);
  EXPECT_TRUE(Shown("ShopPopup"));
  ASSERT_TRUE(Click("ShopPopup/Container/Panel/BtnClose"));
  Step(0.6f);
  EXPECT_FALSE(Shown("ShopPopup"));

  ASSERT_TRUE(Click("Home/BtnPlay"));
  Step(1.5f);
  ASSERT_TRUE(Shown("GamePlay"));
  // The second way into the same popup, this time from inside a level.
  ASSERT_TRUE(Click("GamePlay/BtnShop"));
  Step(0.6f);
  EXPECT_TRUE(Shown("ShopPopup"));
}

}  // namespace
}  // namespace ui_game_test
