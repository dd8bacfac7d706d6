// The desktop's own services: the scripted mediation service and its overlay, the analytics
// file and the remote configuration from a file or an address.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/register_engine_components.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/store/data_paths.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/services/desktop/desktop_ads.h"
#include "game/services/desktop/desktop_analytics.h"
#include "game/services/desktop/desktop_delivery.h"
#include "game/services/desktop/desktop_platform.h"
#include "game/services/desktop/desktop_remote_config.h"
#include "game/services/desktop/rewarded_video_overlay.h"
#include "game/services/register_service_components.h"
#include "game/services/remote_fetch.h"
#include "net/local_server.h"
#include "store/temp_folder.h"

namespace {

using game::AdScript;

// Each case pairs a text with the mode it must give; nullopt means Parse must refuse it. The
// number after "fail:" has to be there, must not be negative and must end the text: "fail:3" gives
// Fail with 3 failures and "fail:0" is accepted, while "fail:", "fail:-1" and "fail:2x" are
// refused. Case counts too, so "Ready" is refused although "ready" is a form.
TEST(AdScriptTest, ParsesTheFourFormsAndRefusesEverythingElse) {
  struct Case {
    const char* text;
    std::optional<AdScript::Mode> mode;
    int failures;
  };
  const Case cases[] = {
      {"ready", AdScript::Mode::Ready, 0}, {"never", AdScript::Mode::Never, 0},
      {"close-early", AdScript::Mode::CloseEarly, 0}, {"fail:3", AdScript::Mode::Fail, 3},
      {"fail:0", AdScript::Mode::Fail, 0}, {"fail:", std::nullopt, 0}, {"fail:-1", std::nullopt, 0},
      {"fail:2x", std::nullopt, 0}, {"Ready", std::nullopt, 0}, {"", std::nullopt, 0},
  };
  for (const Case& c : cases) {
    std::optional<AdScript> script = AdScript::Parse(c.text);
    EXPECT_EQ(script.has_value(), c.mode.has_value()) << c.text;
    // Mode and count are compared only when both sides hold a value; a mismatch has already been
    // reported above, and dereferencing an empty optional would be undefined.
    if (script && c.mode) {
      EXPECT_EQ(script->mode, *c.mode) << c.text;
      EXPECT_EQ(script->failures, c.failures) << c.text;
    }
  }
}

// A scene with a canvas for the overlay and the object that delivers the desktop's answers.
class DesktopFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;
  DesktopFixture() {
    // The clock is static and shared by the tests of this process, so it is reset here and again
    // in the destructor.
    eng::Time::Reset();
    // These two calls run again for each test in the process, so registering the same component
    // types repeatedly has to be harmless.
    eng::RegisterEngineComponents(eng::ComponentRegistry::Global());
    game::RegisterServiceComponents(eng::ComponentRegistry::Global());
    // Files placed in the data directory now land in the temporary folder, where the analytics
    // test looks for analytics.jsonl.
    eng::DataPaths::SetDataDir(folder.Path());
    eng::GameObject& canvas = scene.CreateGameObject("Canvas");
    canvas.AddComponent<eng::ui::RectTransform>();
    canvas.AddComponent<eng::ui::Canvas>();
    scene.CreateGameObject("DesktopServices").AddComponent<game::DesktopServicesHost>();
  }
  // The members are destroyed after this body, in reverse order: the scene, the log, then the
  // folder. The scene is therefore still alive while the path and the clock are reset, and the
  // folder goes last.
  ~DesktopFixture() override {
    eng::DataPaths::SetDataDir({});
    eng::Time::Reset();
  }
  // Rounds to the nearest whole number of frames: Wait(1) is 60 ticks, Wait(2.05f) is 123 and
  // Wait(kFrame) is one. Without the added half, a quotient just below a whole number would lose a
  // frame in the cast.
  void Wait(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) scene.Tick(kFrame);
  }
  // Searches the scene anew on each call, since the overlay goes away when its video ends; the
  // tests read null as "no video is showing".
  game::RewardedVideoOverlay* Overlay() const { return scene.FindObjectOfType<game::RewardedVideoOverlay>(); }

  test::TempFolder folder;
  eng::LogCapture log;
  eng::Scene scene;
};

// Subscribes to every notice of a mediation service and writes them down in order.
struct NoticeLog {
  // Units, errors and impressions are dropped, so comparing the whole list checks the order of the
  // notices and that none came extra or twice.
  std::vector<std::string> seen;
  // The callbacks capture `this`, so the NoticeLog must stay in place and alive for as long as the
  // service may call them.
  game::RewardedAdNotices Notices() {
    game::RewardedAdNotices n;
    n.loaded = [this](const std::string&) { seen.push_back("loaded"); };
    n.loadFailed = [this](const std::string&, const game::AdErrorInfo&) { seen.push_back("load failed"); };
    n.displayed = [this](const std::string&) { seen.push_back("displayed"); };
    n.clicked = [this](const std::string&) { seen.push_back("clicked"); };
    n.hidden = [this](const std::string&) { seen.push_back("hidden"); };
    n.displayFailed = [this](const std::string&, const game::AdErrorInfo&) { seen.push_back("display failed"); };
    n.rewardReceived = [this](const std::string&) { seen.push_back("reward"); };
    n.revenuePaid = [this](const std::string&, const game::AdImpression&) { seen.push_back("revenue"); };
    return n;
  }
};

using DesktopAds = DesktopFixture;

TEST_F(DesktopAds, AWatchedVideoCountsDownFromFiveThenEarnsTheRewardAndClosesItself) {
  game::DesktopAdMediation mediation(AdScript{});
  NoticeLog notices;
  mediation.SubscribeRewardedNotices(notices.Notices());
  mediation.LoadRewardedAd("unit");
  // Asking for a load does not make a video ready within the call; the answer comes while the
  // scene ticks.
  EXPECT_FALSE(mediation.IsRewardedAdReady("unit"));
  Wait(game::DesktopAdMediation::kLoadDelay + 0.1f);
  ASSERT_TRUE(mediation.IsRewardedAdReady("unit")) << "it loads after a short delay";

  mediation.ShowRewardedAd("unit");
  ASSERT_NE(Overlay(), nullptr);
  EXPECT_FALSE(mediation.IsRewardedAdReady("unit")) << "a shown video is used up";
  EXPECT_EQ(Overlay()->countdownText->text, "5");
  // 2.05 of the 5 seconds are gone and 2.95 are left, shown rounded up as "3". The extra 0.05
  // keeps the check clear of the moment the number changes.
  Wait(2.05f);
  EXPECT_EQ(Overlay()->countdownText->text, "3");
  EXPECT_FALSE(Overlay()->rewardEarned->activeSelf());
  // Now 5.05 seconds in, just past the end of the countdown: the reward sign has replaced the
  // number, but the overlay is still open.
  Wait(3.0f);
  ASSERT_NE(Overlay(), nullptr);
  EXPECT_TRUE(Overlay()->rewardEarned->activeSelf()) << "the reward moment";
  EXPECT_FALSE(Overlay()->countdown->activeSelf());
  // By 6.55 seconds the overlay has closed without a click. The reward notice comes before the
  // hidden one, so a listener already knows at closing whether the reward was earned.
  Wait(1.5f);
  EXPECT_EQ(Overlay(), nullptr);
  EXPECT_EQ(notices.seen, (std::vector<std::string>{"loaded", "displayed", "revenue", "reward", "hidden"}));
}

// Both ways of closing early must give the same notices. Revenue is still reported, because it
// follows the display and not the watching to the end; only the reward is left out.
TEST_F(DesktopAds, ClosingBeforeTheEndEarnsNothing) {
  for (bool byScript : {false, true}) {
    SCOPED_TRACE(byScript ? "--ads close-early" : "the close button");
    game::DesktopAdMediation mediation(byScript ? AdScript{AdScript::Mode::CloseEarly, 0} : AdScript{});
    NoticeLog notices;
    mediation.SubscribeRewardedNotices(notices.Notices());
    mediation.LoadRewardedAd("unit");
    Wait(1.1f);
    mediation.ShowRewardedAd("unit");
    Wait(1);
    if (!byScript) {
      ASSERT_NE(Overlay(), nullptr);
      // Pressed one second into the five. The button is found by its path in the scene, so
      // renaming an object of the overlay breaks this test.
      scene.Find("Canvas/RewardedVideo/Panel/BtnClose")->GetComponent<eng::ui::Button>()->onClick.Invoke();
    }
    // A click takes effect within a few frames, while the scripted closing has to come by itself
    // no later than 2.5 seconds after the show, still well before the countdown would end.
    Wait(byScript ? 1.5f : 0.1f);
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_EQ(notices.seen, (std::vector<std::string>{"loaded", "displayed", "revenue", "hidden"}));
  }
}

// Two services run side by side in one scene, each with its own script and its own count of loads.
// With Fail and 2, loads one and two fail and the third succeeds; with Never, all three fail.
TEST_F(DesktopAds, TheScriptFailsTheFirstLoadsOrEveryLoadAndAShowWithoutAVideoFailsToDisplay) {
  game::DesktopAdMediation failTwice(AdScript{AdScript::Mode::Fail, 2});
  game::DesktopAdMediation never(AdScript{AdScript::Mode::Never, 0});
  NoticeLog a, b;
  failTwice.SubscribeRewardedNotices(a.Notices());
  never.SubscribeRewardedNotices(b.Notices());
  for (int i = 0; i < 3; ++i) {
    failTwice.LoadRewardedAd("unit");
    never.LoadRewardedAd("unit");
    // Each request gets time to be answered before the next, so that the three requests give three
    // separate notices.
    Wait(1.1f);
  }
  EXPECT_EQ(a.seen, (std::vector<std::string>{"load failed", "load failed", "loaded"}));
  EXPECT_EQ(b.seen, (std::vector<std::string>{"load failed", "load failed", "load failed"}));
  // No tick follows this call, so the failure has to be reported before it returns.
  never.ShowRewardedAd("unit");
  EXPECT_EQ(b.seen.back(), "display failed");
  EXPECT_EQ(Overlay(), nullptr);
}

// One object takes the part of all three listeners, so answers about starting, loading and showing
// fall into a single list whose order can be compared.
struct VideoListener final : game::VideoAdInitListener, game::VideoAdLoadListener, game::VideoAdShowListener {
  std::vector<std::string> seen;
  void OnInitializationComplete() override { seen.push_back("started"); }
  void OnInitializationFailed(const std::string&, const std::string&) override { seen.push_back("start failed"); }
  void OnPlacementLoaded(const std::string&) override { seen.push_back("loaded"); }
  void OnPlacementFailedToLoad(const std::string&, const std::string&, const std::string&) override { seen.push_back("load failed"); }
  void OnShowFailure(const std::string&, const std::string&, const std::string&) override { seen.push_back("show failed"); }
  void OnShowStart(const std::string&) override { seen.push_back("show start"); }
  void OnShowClick(const std::string&) override { seen.push_back("click"); }
  void OnShowComplete(const std::string&, game::ShowCompletionState state) override {
    // Any state other than Completed is written down as "skipped".
    seen.push_back(state == game::ShowCompletionState::Completed ? "completed" : "skipped");
  }
};

TEST_F(DesktopAds, TheVideoNetworkShowsTheSameOverlayAndReportsWatchedOrSkipped) {
  game::DesktopVideoAdNetwork network;
  VideoListener listener;
  // Showing before the network is started must be answered with a failure; it is the first entry
  // in the expected list, ahead of "started".
  network.Show("p", &listener);
  network.Initialize("game", false, &listener);
  // Starting and loading are answered during later ticks, so each gets a wait before the step that
  // builds on it.
  Wait(0.6f);
  network.Load("p", &listener);
  Wait(0.6f);
  network.Show("p", &listener);
  ASSERT_NE(Overlay(), nullptr);
  // Long enough for the five seconds of countdown and the reward moment, after which the overlay
  // closes itself and "completed" is reported.
  Wait(6.5f);
  network.Load("p", &listener);
  Wait(0.6f);
  network.Show("p", &listener);
  // Closed straight after the show, with no tick before the list is compared: "skipped" must be
  // reported within this call.
  Overlay()->OnClickClose();
  EXPECT_EQ(listener.seen, (std::vector<std::string>{"show failed", "started", "loaded", "show start", "completed",
                                                     "loaded", "show start", "skipped"}));
}

using DesktopAnalyticsTest = DesktopFixture;

TEST_F(DesktopAnalyticsTest, EachEventIsOneJsonLineWithNameParametersAndGameTimeOnceCollectionIsOn) {
  // The file is given as a function that returns the path, not as a fixed path.
  game::DesktopAnalytics analytics(&game::DesktopAnalytics::DefaultFile);
  // The event is dropped and not held for later: the file ends up with two lines, not three.
  analytics.LogEvent("before");  // collection is still off
  bool available = false;
  analytics.CheckAndFixDependenciesAsync([&](game::DependencyStatus s) { available = s == game::DependencyStatus::Available; });
  Wait(1);
  ASSERT_TRUE(available);
  analytics.SetAnalyticsCollectionEnabled(true);
  analytics.LogEvent("LevelLoaded_01");
  analytics.LogEvent("ad_impression", {{"ad_source", std::string("Desktop")}, {"value", 0.5}});
  // Read while the analytics object is still alive, so each line must have reached the file by the
  // time LogEvent returned.
  std::ifstream in(folder.Path() / "analytics.jsonl");
  std::vector<nlohmann::json> lines;
  // Parsing line by line proves the format: an event spread over two lines would make parse throw
  // and fail the test.
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["name"], "LevelLoaded_01");
  EXPECT_TRUE(lines[0]["parameters"].empty());
  // No tick has run since the event was logged, so game time is unchanged; the tolerance only
  // covers rounding on the way through the text.
  EXPECT_NEAR(lines[0]["time"].get<double>(), eng::Time::time(), 1e-4);
  // The JSON library turns a list of pairs that begin with strings into an object, so this
  // compares names and values whatever their order.
  EXPECT_EQ(lines[1]["parameters"], nlohmann::json({{"ad_source", "Desktop"}, {"value", 0.5}}));
}

// One line while the file cannot be written, however many events are lost; again after it could.
TEST_F(DesktopAnalyticsTest, AFileThatCannotBeWrittenIsOneErrorLineUntilItCanBe) {
  namespace fs = std::filesystem;
  // The folder does not exist yet, so a file inside it cannot be opened for writing.
  const fs::path folderOfFile = folder.Path() / "missing";
  game::DesktopAnalytics analytics([&] { return folderOfFile / "analytics.jsonl"; });
  analytics.SetAnalyticsCollectionEnabled(true);
  for (int i = 0; i < 5; ++i) analytics.LogEvent("lost");
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
  // With the folder in place "kept" can be written, and that success makes the next failure worth
  // a new error line.
  fs::create_directory(folderOfFile);
  analytics.LogEvent("kept");
  // Taking the folder away makes writing fail again, which brings the count from 1 to 2.
  fs::remove_all(folderOfFile);
  analytics.LogEvent("lost");
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 2);
}

class DesktopRemoteConfigTest : public DesktopFixture {
 protected:
  // Defaults, fetch, activation; the outcome of the fetch.
  game::TaskOutcome FetchAndActivate(game::DesktopRemoteConfig& config) {
    // Stays empty until the fetch answers, which is how the loop below knows when to stop.
    std::optional<game::TaskOutcome> outcome;
    config.SetDefaultsAsync({{"ad_inhouse", ""}, {"kept", "default"}}, [] {});
    config.FetchAsync(0, [&](const game::TaskOutcome& o) { outcome = o; });
    // Gives the fetch up to 600 rounds, which is 10 seconds of game time and at least 3 of real
    // time. Both are needed: the ticks deliver the answer, and the sleep gives a worker thread
    // real time to get it.
    for (int i = 0; i < 600 && !outcome; ++i) {
      Wait(kFrame);
      if (!outcome) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(outcome) << "the fetch never ended";
    // Activation is asked for even after a failed fetch, so the failure tests also show that it
    // leaves the defaults in place.
    config.ActivateAsync([] {});
    // If no answer came, the check above has already failed the test; the default outcome only
    // gives the caller something to read.
    return outcome.value_or(game::TaskOutcome{});
  }
  std::string File(const std::string& text) {
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the path is returned. A later call overwrites the same file.
    std::ofstream(folder.Path() / "remote_config.json") << text;
    return (folder.Path() / "remote_config.json").string();
  }
};

TEST_F(DesktopRemoteConfigTest, ValuesFromTheFileOverTheDefaultsAndAMissingFileIsAnEmptyAnswer) {
  // Only the file of the pair is used here, so no fetch function is passed.
  game::DesktopRemoteConfig fromFile({"", File(R"({"ad_inhouse": [{"id": 1}], "n": 3})")}, nullptr);
  EXPECT_EQ(FetchAndActivate(fromFile).status, game::TaskStatus::Completed);
  EXPECT_EQ(fromFile.Info().lastFetchStatus, game::LastFetchStatus::Success);
  // The keys are those of the defaults and of the file together, sorted and without repeats:
  // "kept" is only a default, "n" is only in the file and "ad_inhouse" is in both.
  EXPECT_EQ(fromFile.Keys(), (std::vector<std::string>{"ad_inhouse", "kept", "n"}));
  // A value that is not a string comes back as compact JSON text, so the spaces of the file are
  // gone and the number 3 becomes "3".
  EXPECT_EQ(fromFile.StringValue("ad_inhouse"), R"([{"id":1}])");
  EXPECT_EQ(fromFile.StringValue("kept"), "default");
  EXPECT_EQ(fromFile.StringValue("n"), "3");

  game::DesktopRemoteConfig missing({"", (folder.Path() / "none.json").string()}, nullptr);
  EXPECT_EQ(FetchAndActivate(missing).status, game::TaskStatus::Completed);
  EXPECT_EQ(missing.StringValue("ad_inhouse"), "");
}

TEST_F(DesktopRemoteConfigTest, AFileThatIsNotAJsonObjectFailsTheFetchAndKeepsTheDefaults) {
  // The first text is no JSON at all; the second is valid JSON but an array, which has no keys to
  // take values from.
  for (const char* text : {"{broken", "[1, 2]"}) {
    SCOPED_TRACE(text);
    game::DesktopRemoteConfig config({"", File(text)}, nullptr);
    EXPECT_EQ(FetchAndActivate(config).status, game::TaskStatus::Faulted);
    EXPECT_EQ(config.Info().lastFetchStatus, game::LastFetchStatus::Failure);
    EXPECT_EQ(config.Info().lastFetchFailureReason, game::FetchFailureReason::Error);
    EXPECT_EQ(config.StringValue("kept"), "default");
  }
  // The log belongs to the fixture and gathers both passes, so this means one error line for each
  // bad file.
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 2);
}

TEST_F(DesktopRemoteConfigTest, AnAddressIsFetchedOnAWorkerThreadAndAServerErrorIsAFailedFetch) {
  test::LocalServer server;
  // Only /config has a handler, so the server answers /missing with status 404.
  server.server().Get("/config", [](const httplib::Request&, httplib::Response& r) {
    // Here the value is a JSON string, so StringValue gives its contents without the quotes.
    r.set_content(R"({"ad_inhouse": "[]"})", "application/json");
  });
  server.Start();
  game::DesktopRemoteConfig good({server.Url("/config"), ""}, &game::FetchRemoteText);
  EXPECT_EQ(FetchAndActivate(good).status, game::TaskStatus::Completed);
  EXPECT_EQ(good.StringValue("ad_inhouse"), "[]");

  game::DesktopRemoteConfig notFound({server.Url("/missing"), ""}, &game::FetchRemoteText);
  EXPECT_EQ(FetchAndActivate(notFound).status, game::TaskStatus::Faulted);
  EXPECT_EQ(notFound.StringValue("ad_inhouse"), "");
}

}  // namespace

namespace {

TEST(DesktopPush, ATokenComesFromAThreadOfItsOwnOnceAskedAndMessagesCanBeFedFromAnyThread) {
  game::DesktopPushMessaging push;
  // The token listener runs on a thread of the service and the message listener on the feeding
  // thread, while the test reads from its own; this mutex guards all they share.
  std::mutex mutex;
  std::vector<std::string> tokens;
  std::vector<std::string> titles;
  std::thread::id tokenThread;
  push.SetTokenReceived([&](const std::string& token) {
    std::lock_guard lock(mutex);
    tokens.push_back(token);
    tokenThread = std::this_thread::get_id();
  });
  push.SetMessageReceived([&](const game::PushMessage& m) {
    std::lock_guard lock(mutex);
    titles.push_back(m.notification ? m.notification->title : "");
  });
  // Asking for permission is what brings the token; the outcome of the request itself is not
  // needed here.
  push.RequestPermissionAsync({});
  // The loop below waits only for a token, so the title must already be recorded when join
  // returns: FeedMessage has to call the listener before it returns.
  std::thread([&] { push.FeedMessage({game::PushNotification{"Hello", "", {}}, "", "", {}}); }).join();
  // Waits about a second at most, 200 times 5 ms. The inner block releases the lock before the
  // sleep, so the token thread can get in.
  for (int i = 0; i < 200; ++i) {
    {
      std::lock_guard lock(mutex);
      if (!tokens.empty()) break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::lock_guard lock(mutex);
  ASSERT_EQ(tokens.size(), 1u);
  EXPECT_TRUE(tokens[0].starts_with("desktop-"));
  EXPECT_NE(tokenThread, std::this_thread::get_id());
  EXPECT_EQ(titles, std::vector<std::string>{"Hello"});
  // The listeners refer to locals that are destroyed before `push`, which was declared first;
  // clearing them keeps it from calling into dead objects.
  push.SetTokenReceived({});
  push.SetMessageReceived({});
}

}  // namespace
