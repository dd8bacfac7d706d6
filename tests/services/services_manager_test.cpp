/*
 * Takes ServicesManager through its start-up by answering the callbacks it leaves in the fakes, in
 * order: the dependency check, the defaults, the fetch and the activation. An answer makes the
 * manager ask for the next step, so a test cannot skip one. Work put off to the main thread shows
 * only after a Tick, which is why many checks come in pairs, before and after one. Results are
 * read from the fakes and from the captured log, whose exact wording is part of what is tested.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "services/services_fixture.h"

namespace {

using game::DependencyStatus;
using game::TaskOutcome;
using game::TaskStatus;

class ServicesManagerTest : public test::ServicesFixture {
 protected:
  // Up to a good dependency check.
  void StartAnalytics() {
    Make();
    // The first Tick runs Start, and by its end the manager must have handed over the callback
    // that the next line calls.
    Tick();
    fakes.analytics->dependencyCheck(DependencyStatus::Available);
  }
  int LinesStartingWith(const std::string& prefix) const {
    int n = 0;
    // Adds one for each line with the prefix, as true counts as 1.
    for (const eng::LogLine& line : log.Lines()) n += line.text.starts_with(prefix);
    return n;
  }
};

TEST_F(ServicesManagerTest, TheSocialNetworkStartsOnWakingAndReportsAnActivationOnceStarted) {
  Make();
  // No Tick has run, so the request must come from waking and not from Start.
  ASSERT_TRUE(fakes.social->initDone);
  EXPECT_EQ(fakes.social->activations, 0);
  // The fake does not set this flag itself, so the test does it before it reports the end of the
  // start.
  fakes.social->initialized = true;
  fakes.social->initDone();
  EXPECT_EQ(fakes.social->activations, 1);
}

TEST_F(ServicesManagerTest, AnUnavailableAnalyticsPlatformIsLoggedAndKeepsEveryEventHeld) {
  Make();
  Tick();
  // Sent before the check is answered, so the event has to wait in the bridge's queue.
  bridge->SendEventLoadLevel(1);
  fakes.analytics->dependencyCheck(DependencyStatus::UnavailableMissing);
  // Ten frames give the queue every chance to run; the event must still be in it afterwards,
  // neither sent nor dropped.
  Tick(10);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
  EXPECT_FALSE(services->IsFirebaseInitialized());
  EXPECT_TRUE(fakes.analytics->events.empty());
  EXPECT_FALSE(bridge->LogEventFirebaseOnMainThread.Empty());
  EXPECT_EQ(fakes.remoteConfig->fetches, 0) << "remote configuration never starts";
}

TEST_F(ServicesManagerTest, ASuccessfulFetchListsEveryKeyOneFrameLaterAndAnEmptyAdInhouseLeavesCrossAdsOff) {
  StartAnalytics();
  EXPECT_TRUE(fakes.analytics->collectionEnabled);
  EXPECT_EQ(fakes.remoteConfig->defaults, (std::map<std::string, std::string>{{"ad_inhouse", ""}}));
  // The fetch is asked for only once the defaults are in place.
  fakes.remoteConfig->defaultsDone();
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "RemoteConfig configured and ready!"));
  EXPECT_EQ(fakes.remoteConfig->fetches, 1);

  // Status and values are set before the fetch ends, because the manager reads the status while it
  // handles fetchDone.
  fakes.remoteConfig->info.lastFetchStatus = game::LastFetchStatus::Success;
  fakes.remoteConfig->values = {{"ad_inhouse", ""}, {"other", "7"}};
  fakes.remoteConfig->fetchDone({});
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "Fetch completed successfully!"));
  EXPECT_EQ(LinesStartingWith("key: "), 0) << "the apply step waits for the next update";
  // This update lists the keys and asks for the activation.
  Tick();
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "key: ad_inhouse - "));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "key: other - 7"));
  EXPECT_EQ(fakes.remoteConfig->activations, 1);
  EXPECT_EQ(LinesStartingWith("Remote data loaded and ready"), 0) << "logged when the activation ends";
  fakes.remoteConfig->activateDone();
  EXPECT_EQ(LinesStartingWith("Remote data loaded and ready (last fetch time "), 1);
}

// What FetchComplete writes for each way a fetch can end; only a success applies anything.
TEST_F(ServicesManagerTest, EveryFetchOutcomeIsLoggedAndOnlyASuccessApplies) {
  struct Case {
    TaskStatus task;
    game::LastFetchStatus status;
    game::FetchFailureReason reason;
    std::vector<std::string> lines;
  };
  // Each case expects a line for how the task ended and then one for the fetch status. Invalid as
  // the reason adds no second line.
  const std::vector<Case> cases{
      {TaskStatus::Canceled, game::LastFetchStatus::Pending, {}, {"Fetch canceled.", "Latest Fetch call still pending."}},
      {TaskStatus::Faulted, game::LastFetchStatus::Failure, game::FetchFailureReason::Error,
       {"Fetch encountered an error.", "Fetch failed for unknown reason"}},
      {TaskStatus::Faulted, game::LastFetchStatus::Failure, game::FetchFailureReason::Throttled,
       {"Fetch encountered an error.", "Fetch throttled until 2026-12-25 10:00:00 UTC"}},
      {TaskStatus::Faulted, game::LastFetchStatus::Failure, game::FetchFailureReason::Invalid,
       {"Fetch encountered an error."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.back());
    // Builds a new scene and new fakes for each case, so no callback or count carries over.
    StartAnalytics();
    fakes.remoteConfig->defaultsDone();
    // The third value is the end of throttling in seconds since 1970: 1798192800 is 20812 whole
    // days and 36000 seconds, hence 10:00:00 in the expected line.
    fakes.remoteConfig->info = {c.status, c.reason, 1798192800, 0};
    // A value is offered so that applying it by mistake would show as an extra log line.
    fakes.remoteConfig->values = {{"ad_inhouse", "[]"}};
    // Drops the lines of the start-up, since the whole log is compared below.
    log.Clear();
    fakes.remoteConfig->fetchDone({c.task, {}});
    // A success would apply in the next update, so two ticks are enough to show that nothing
    // follows.
    Tick(2);
    std::vector<std::string> lines;
    for (const eng::LogLine& line : log.Lines()) lines.push_back(line.text);
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(fakes.remoteConfig->activations, 0);
  }
}

TEST_F(ServicesManagerTest, MessagingSubscribesItsTopicWithoutAutomaticTokensAndLogsEachTaskOutcome) {
  StartAnalytics();
  EXPECT_TRUE(fakes.push->Subscribed());
  EXPECT_EQ(fakes.push->topic, std::string(game::BuildSettings::kPackageIdentifier));
  // The fake starts with this on, so false proves that the manager switched it off.
  EXPECT_FALSE(fakes.push->tokenRegistrationOnInit);
  fakes.push->permissionDone({});
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "RequestPermissionAsync completed"));

  // One error with a code and one without: the first is logged as "Error.3: " and its text, the
  // second as its text alone.
  fakes.push->subscribeDone({TaskStatus::Faulted, {{3, "no network"}, {std::nullopt, "other failure"}}});
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "SubscribeAsync encounted an error."));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "Error.3: no network"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "other failure"));
  EXPECT_FALSE(game::ServicesManager::LogTaskCompletion({TaskStatus::Canceled, {}}, "X"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "X canceled."));
  // A default outcome counts as completed, hence true; the canceled one above gives false.
  EXPECT_TRUE(game::ServicesManager::LogTaskCompletion({}, "X"));
}

// Push notices come on the messaging service's threads; their work runs on the main thread.
TEST_F(ServicesManagerTest, TokensAndMessagesFromOtherThreadsReachAttributionAndTheLogOnTheMainThread) {
  StartAnalytics();
  std::vector<std::thread> senders;
  for (int i = 0; i < 4; ++i)
    senders.emplace_back([&, i] {
      // The manager's listeners run here, on the sender's thread, and may only queue the work.
      fakes.push->Token("token-" + std::to_string(i));
      game::PushMessage message;
      message.notification = game::PushNotification{"Hi", "Come back", "news"};
      message.from = "sender";
      message.data = {{"level", "7"}};
      fakes.push->Message(message);
    });
  for (std::thread& t : senders) t.join();
  // All senders have finished, yet nothing has reached attribution: the work waits for the next
  // tick.
  EXPECT_TRUE(fakes.attribution->pushTokens.empty());
  Tick();
  EXPECT_EQ(fakes.attribution->pushTokens.size(), 4u);
  EXPECT_EQ(fakes.attribution->tokenThread, std::this_thread::get_id());
  EXPECT_EQ(LinesStartingWith("Received Registration Token: "), 4);
  for (const eng::LogLine& line : log.Lines()) EXPECT_EQ(line.text.find("token-"), std::string::npos) << "tokens stay out of the log";
  EXPECT_EQ(LinesStartingWith("Received a new message"), 4);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "android channel_id: news"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, " level: 7"));

  // Destroying the scene destroys the manager, which has to clear its listeners so that a later
  // notice cannot reach a dead object.
  scene.reset();
  EXPECT_FALSE(fakes.push->Subscribed()) << "a destroyed manager hears nothing more";
}

}  // namespace
