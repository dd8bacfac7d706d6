/*
 * Runs the cross promotion manager against a local HTTP server, a temporary data folder and a real
 * key-value store, and checks what it downloads, stores and shows. A test plays several program
 * runs by calling Launch() again: the scene and the manager are new each time, while stored
 * entries and video files stay. Within a run InitCrossAds() takes the list, a tick starts the
 * downloads and FinishDownloads() waits for them. The tests of the reveal download in one run and
 * show the panel in the next, without giving the list again.
 */
#include "game/services/cross_ads/cross_ads_manager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <thread>

#include "engine/app/register_engine_components.h"
#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/net/web.h"
#include "engine/store/data_paths.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/services/cross_ads/register_cross_ads_components.h"
#include "net/local_server.h"
#include "store/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using eng::KeyValueStore;
using game::CrossAdsInfo;
using game::CrossAdsManager;

// A power of two, so that sums of frames are exact: 32 frames make 0.5 s without rounding.
constexpr float kFrame = 1.0f / 64;

class CrossAdsTest : public ::testing::Test {
 protected:
  CrossAdsTest() {
    eng::RegisterEngineComponents(eng::ComponentRegistry::Global());
    game::RegisterCrossAdsComponents(eng::ComponentRegistry::Global());
    eng::Resources::SetRoot(std::filesystem::path(GRAPPLE_SOURCE_DIR) / "assets");
    eng::DataPaths::SetDataDir(folder.Path() / "data");
    EXPECT_TRUE(KeyValueStore::Open(folder.Path() / "prefs.sqlite"));
    eng::Random::InitState(3);
    // Counts the request before looking at failing, so a 404 is a hit too. The handler runs on a
    // server thread, which is why hits is atomic; failing has no lock, and the tests change it
    // only between downloads.
    server.server().Get(R"(/v(\d+)\.mp4)", [this](const httplib::Request& req, httplib::Response& res) {
      ++hits;
      std::string id = req.matches[1];
      if (failing.count(std::stoi(id))) {
        res.status = 404;
        return;
      }
      res.set_content("video " + id, "video/mp4");
    });
    server.Start();
    eng::net::SetReachability([this] { return online; });
    eng::net::SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  // The scene goes first, while the services its objects may use are still there. The two network
  // hooks capture this fixture and have to be cleared before it is gone, and the store is closed
  // before the folder that holds its file is destroyed.
  ~CrossAdsTest() override {
    scene.reset();
    CrossAdsManager::ResetForTests();
    eng::net::SetReachability(nullptr);
    eng::net::SetUrlOpener(nullptr);
    KeyValueStore::Close();
    eng::DataPaths::SetDataDir({});
    eng::Resources::SetRoot({});
    eng::Time::Reset();
  }

  // A start of the program: a fresh scene whose manager has run its start step.
  CrossAdsManager& Launch() {
    // The old scene goes before the reset, so that nothing of the old manager is left when
    // Instance() is asked below. The store and the data folder are not touched, which makes a
    // second call a later run on the same data.
    scene.reset();
    CrossAdsManager::ResetForTests();
    eng::Time::Reset();
    scene = std::make_unique<eng::Scene>();
    eng::GameObject& canvas = scene->CreateGameObject("Canvas");
    canvas.AddComponent<eng::ui::RectTransform>();
    canvas.AddComponent<eng::ui::Canvas>();
    eng::GameObject& box = scene->CreateGameObject("Container");
    box.transform().SetParent(&canvas.transform(), false);
    container = &box.AddComponent<eng::ui::RectTransform>();
    CrossAdsManager* m = CrossAdsManager::Instance();
    Tick();
    EXPECT_TRUE(m->crossAdsPanel) << "the start step made the panel";
    return *m;
  }
  void Tick() { scene->Tick(kFrame); }
  // Frames until the manager's downloads have all ended (at most 10 s).
  void FinishDownloads(CrossAdsManager& m) {
    Tick();  // the list set-up
    // The downloads run in real time, so the loop sleeps as well as ticks. Without the tick before
    // it the count may still be zero, and the wait would end at once.
    for (int i = 0; i < 5000 && m.PendingDownloads() > 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      Tick();
    }
    ASSERT_EQ(m.PendingDownloads(), 0);
  }
  std::string Video(int id) const { return (folder.Path() / "data" / ("cache" + std::to_string(id) + ".mp4")).string(); }
  static std::string Entry(int id) {
    return std::to_string(id) + "-" + "URL/v" + std::to_string(id) + ".mp4-https://store.example/" +
           std::to_string(id) + "-Game " + std::to_string(id);
  }
  // For {7, 9} the two entries are joined by a semicolon, then each URL placeholder gives way to
  // the server's address. The search starts from the front every time, so the loop ends only if
  // the address does not contain the placeholder itself.
  std::string List(std::initializer_list<int> ids) const {
    std::string text;
    for (int id : ids) text += (text.empty() ? "" : ";") + Entry(id);
    std::string url = server.Url("");
    for (size_t at; (at = text.find("URL")) != std::string::npos;) text.replace(at, 3, url);
    return text;
  }
  // Gives nullopt for a slot without a readable entry, whether it was never written or is broken.
  static std::optional<int> StoredId(int index) {
    auto info = CrossAdsInfo::FromJson(KeyValueStore::GetString("CROSS_ADS_INFO" + std::to_string(index)));
    return info ? std::optional<int>(info->id) : std::nullopt;
  }

  test::TempFolder folder;
  test::LocalServer server;
  std::atomic<int> hits{0};
  std::set<int> failing;
  bool online = true;
  std::vector<std::string> opened;
  std::unique_ptr<eng::Scene> scene;
  eng::ui::RectTransform* container = nullptr;
};

TEST_F(CrossAdsTest, DownloadsEachVideoOnceAndKeepsItAcrossRuns) {
  {
    CrossAdsManager& m = Launch();
    eng::LogCapture log;
    m.InitCrossAds(List({7, 9}));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "Init Cross Ads"));
    Tick();
    EXPECT_EQ(m.PendingDownloads(), 2) << "both downloads start in the same frame";
    EXPECT_EQ(KeyValueStore::GetInt("CROSS_ADS_TOTAL"), 2);
    FinishDownloads(m);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
  }
  EXPECT_EQ(StoredId(0), 7);
  EXPECT_EQ(StoredId(1), 9);
  EXPECT_TRUE(fs::exists(Video(7)) && fs::exists(Video(9)));
  EXPECT_EQ(hits, 2);

  {
    CrossAdsManager& m = Launch();
    m.InitCrossAds(List({7, 9}));
    FinishDownloads(m);
  }
  EXPECT_EQ(hits, 2) << "the next run with the same list downloads nothing";

  {
    CrossAdsManager& m = Launch();
    // Game 8 takes slot 0 from game 7, and the total drops from 2 to 1.
    m.InitCrossAds(List({8}));
    FinishDownloads(m);
  }
  EXPECT_EQ(hits, 3);
  EXPECT_EQ(KeyValueStore::GetInt("CROSS_ADS_TOTAL"), 1);
  EXPECT_EQ(StoredId(0), 8);
  EXPECT_TRUE(fs::exists(Video(9))) << "the old game's file stays";
}

TEST_F(CrossAdsTest, AnEmptyListLeavesEarlierDownloadsAsTheyWere) {
  {
    CrossAdsManager& m = Launch();
    m.InitCrossAds(List({7}));
    FinishDownloads(m);
  }
  CrossAdsManager& m = Launch();
  // Empty text does not count as a list of zero games: the total stays 1 instead of dropping to 0.
  m.InitCrossAds("");
  FinishDownloads(m);
  EXPECT_EQ(KeyValueStore::GetInt("CROSS_ADS_TOTAL"), 1);
  EXPECT_EQ(StoredId(0), 7);
  EXPECT_EQ(hits, 1);
}

TEST_F(CrossAdsTest, AFailedDownloadStoresNothingAndIsTriedAgainNextRun) {
  failing = {9};
  {
    CrossAdsManager& m = Launch();
    eng::LogCapture log;
    m.InitCrossAds(List({7, 9}));
    FinishDownloads(m);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Download Error: The requested URL returned error: 404"));
  }
  EXPECT_EQ(StoredId(0), 7);
  EXPECT_EQ(StoredId(1), std::nullopt);
  EXPECT_FALSE(fs::exists(Video(9)));
  EXPECT_EQ(fs::directory_iterator(folder.Path() / "data")->path().filename(), "cache7.mp4");

  failing.clear();
  CrossAdsManager& m = Launch();
  m.InitCrossAds(List({7, 9}));
  FinishDownloads(m);
  EXPECT_EQ(hits, 3) << "only the failed one is fetched again";
  EXPECT_EQ(StoredId(1), 9);
}

TEST_F(CrossAdsTest, AMissingFileOrABrokenEntryIsFetchedAgain) {
  {
    CrossAdsManager& m = Launch();
    m.InitCrossAds(List({7, 9}));
    FinishDownloads(m);
  }
  // Damages each game in another way: 7 keeps its entry but loses its file, 9 keeps its file but
  // loses its entry. Either is enough for a new download, so the hits go from 2 to 4.
  fs::remove(Video(7));
  KeyValueStore::SetString("CROSS_ADS_INFO1", "{broken");
  CrossAdsManager& m = Launch();
  eng::LogCapture log;
  m.InitCrossAds(List({7, 9}));
  FinishDownloads(m);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Can't load Cross Ads Info"));
  EXPECT_EQ(hits, 4);
  EXPECT_EQ(StoredId(1), 9);
}

TEST_F(CrossAdsTest, ShowRevealsADownloadedGameAfterTheDelayAndATapOpensItsPage) {
  {
    CrossAdsManager& m = Launch();
    m.InitCrossAds(List({7}));
    FinishDownloads(m);
  }
  CrossAdsManager& m = Launch();
  ASSERT_TRUE(m.crossAdsPanel);
  // The panel moves into the container and opens at once; only the frame with the game waits for
  // the delay.
  m.ShowCrossAds(*container, 0.5f);
  eng::GameObject& panel = m.crossAdsPanel->gameObject();
  EXPECT_EQ(panel.transform().parent(), &container->transform());
  EXPECT_TRUE(panel.activeInHierarchy());
  EXPECT_FALSE(m.viewFrame->activeSelf());
  for (int i = 0; i < 30; ++i) Tick();  // 0.47 s
  EXPECT_FALSE(m.viewFrame->activeSelf());
  // 33 frames make 0.516 s, just past the delay of 0.5 s.
  for (int i = 0; i < 3; ++i) Tick();
  EXPECT_TRUE(m.viewFrame->activeSelf());
  EXPECT_EQ(m.textGameName->text, "Game 7");
  EXPECT_TRUE(m.videoPlayer->isPlaying());
  EXPECT_EQ(m.videoPlayer->url, Video(7));
  // Time for the reveal to finish, at full opacity and full size.
  for (int i = 0; i < 30; ++i) Tick();
  EXPECT_FLOAT_EQ(m.viewFrameCanvasGroup->alpha, 1);
  EXPECT_FLOAT_EQ(m.viewFrame->transform().localScale().x, 1);

  online = false;
  // Without a connection the tap swaps the name for a message and opens no page, so the list
  // compared below holds just the later tap.
  m.crossAdsPanel->ClickCrossAds();
  EXPECT_EQ(m.textGameName->text, "Connect Internet!");
  EXPECT_TRUE(opened.empty());
  online = true;
  m.crossAdsPanel->ClickCrossAds();
  EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/7"});

  m.HideCrossAds();
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_FALSE(m.videoPlayer->isPlaying());
}

TEST_F(CrossAdsTest, NothingDownloadedShowsAnEmptyPanelAndAHideBeforeStartDoesNothing) {
  CrossAdsManager& m = Launch();
  m.ShowCrossAds(*container, 0);
  for (int i = 0; i < 40; ++i) Tick();
  EXPECT_TRUE(m.crossAdsPanel->gameObject().activeSelf());
  EXPECT_FALSE(m.viewFrame->activeSelf());
  EXPECT_FALSE(m.input);

  // The second manager gets no tick, so its start step has not run and it has no panel; both calls
  // have to bear that. The reset comes first because the manager from Launch() is still in the
  // scene.
  CrossAdsManager::ResetForTests();
  auto& early = scene->CreateGameObject("Early").AddComponent<CrossAdsManager>();
  early.HideCrossAds();
  early.ShowCrossAds(*container, 0);
  EXPECT_FALSE(early.crossAdsPanel);
}

TEST_F(CrossAdsTest, AHideBeforeTheRevealKeepsThePanelShut) {
  {
    CrossAdsManager& m = Launch();
    m.InitCrossAds(List({7}));
    FinishDownloads(m);
  }
  CrossAdsManager& m = Launch();
  m.ShowCrossAds(*container, 0.5f);
  m.HideCrossAds();
  // A full second, twice the delay, so a reveal still pending would have shown by now.
  for (int i = 0; i < 64; ++i) Tick();
  EXPECT_FALSE(m.viewFrame->activeSelf());
  EXPECT_FALSE(m.videoPlayer->isPlaying());
}

}  // namespace
