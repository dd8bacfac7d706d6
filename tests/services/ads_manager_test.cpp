/*
 * Runs the rewarded-video manager against fake ad services and checks which service shows a video,
 * when the next one loads and whether the player's reward is granted. A show asked of the bridge
 * is carried out in the next update, and notices from the mediation service and the video network
 * are likewise held until a Tick. Tests therefore raise a notice, tick, and then look at the
 * fakes' recorded calls and the reward counter. One completion is held at a time, and a later show
 * replaces it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "services/services_fixture.h"

namespace {

using game::ShowCompletionState;

// Counts granted rewards. The callback from Count() holds a pointer to the fixture, so its runs
// add up in one counter, which tests with several passes must reset themselves.
class AdsManagerTest : public test::ServicesFixture {
 protected:
  int rewards = 0;
  std::function<void()> Count() {
    return [this] { ++rewards; };
  }
};

TEST_F(AdsManagerTest, StartsTheThreeServicesOnceWithTheSettingsAssetsAndKeepsOneVideoLoaded) {
  Make();
  Tick();
  EXPECT_EQ(fakes.mediation->key.size(), 86u) << "the key comes from the MaxSettings asset";
  EXPECT_FALSE(Unit().empty());
  EXPECT_FALSE(Placement().empty());
  EXPECT_EQ(fakes.mediation->initializeCalls, 1);
  ASSERT_TRUE(fakes.network->completion);
  EXPECT_TRUE(fakes.network->configuration.testDeviceIds.empty()) << "test devices only when debugging";
  ASSERT_NE(fakes.video->initListener, nullptr);
  EXPECT_TRUE(fakes.mediation->loads.empty()) << "nothing loads before the mediation service has started";

  // Raised on another thread to show that the notice is only queued there: the flag and the first
  // load change in the Tick that follows.
  test::FromOtherThread([&] { fakes.mediation->Start(); });
  EXPECT_FALSE(ads->isInitializedMax) << "a notice from another thread waits for the main thread";
  Tick();
  EXPECT_TRUE(ads->isInitializedMax);
  EXPECT_EQ(fakes.mediation->loads, std::vector<std::string>{Unit()});

  game::AdNetworkInitStatus status{{{"A", game::AdapterState::Ready}}};
  // This completion takes effect within the call, with no Tick before the checks, unlike the start
  // notices of the other two services. The status is a local passed by address.
  fakes.network->completion(&status);
  EXPECT_TRUE(ads->isInitializedAdmob);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "Adapter A is Ready"));

  fakes.video->Start();
  Tick();
  EXPECT_TRUE(ads->isInitializedVideoNetwork);
  EXPECT_EQ(fakes.video->loads, std::vector<std::string>{Placement()});
}

TEST_F(AdsManagerTest, AStartFailureOfTheSecondNetworkIsLoggedAndChangesNothingElse) {
  Make();
  Tick();
  // A null status stands for a failed start: the flag stays false and exactly one error is logged.
  fakes.network->completion(nullptr);
  EXPECT_FALSE(ads->isInitializedAdmob);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
}

// Each failed load in a row waits 2^min(6, n) seconds of game time before the next.
TEST_F(AdsManagerTest, FailedLoadsBackOffTwoFourEightUpToSixtyFourAndASuccessStartsAgainAtTwo) {
  Make();
  Tick();
  fakes.mediation->Start();
  Tick();
  // Reports one failed load and returns the game seconds until the next load is requested. The
  // limit of 100 is above the longest delay of 64, so a missing retry fails the comparison instead
  // of looping forever. Adding 0.5 rounds to the nearest second, as the wait is seen only in whole
  // ticks.
  auto failAndMeasure = [&] {
    const size_t before = fakes.mediation->loads.size();
    fakes.mediation->LoadFailed(Unit());
    const float start = eng::Time::time();
    while (fakes.mediation->loads.size() == before && eng::Time::time() - start < 100) Tick();
    return static_cast<int>(eng::Time::time() - start + 0.5f);
  };
  std::vector<int> waits;
  for (int i = 0; i < 4; ++i) waits.push_back(failAndMeasure());
  EXPECT_EQ(waits, (std::vector<int>{2, 4, 8, 16}));
  EXPECT_EQ(ads->retryRewardedAttempt, 4);

  // A successful load clears the count of failures, so the fifth failure waits 2 seconds again and
  // not 32.
  fakes.mediation->Loaded(Unit());
  Tick();
  EXPECT_EQ(ads->retryRewardedAttempt, 0);
  EXPECT_EQ(failAndMeasure(), 2);

  // The long delays are asked for directly, which spares ticking through them. The exponent stops
  // at 6, so ten failures give 2^6 = 64 and not 1024.
  EXPECT_EQ(game::AdsManager::RetryDelay(5), 32);
  EXPECT_EQ(game::AdsManager::RetryDelay(6), 64);
  EXPECT_EQ(game::AdsManager::RetryDelay(10), 64) << "the tenth failure in a row";
}

TEST_F(AdsManagerTest, TheRewardRunsOnceWhetherItComesBeforeOrAfterTheCloseAndASecondNoticeIsIgnored) {
  for (bool rewardFirst : {true, false}) {
    SCOPED_TRACE(rewardFirst ? "reward, then close" : "close, then reward");
    rewards = 0;
    StartMediation();
    bridge->ShowRewardedAd(Count());
    EXPECT_TRUE(fakes.mediation->shows.empty()) << "the show waits for the next update";
    Tick();
    ASSERT_EQ(fakes.mediation->shows, std::vector<std::string>{Unit()});
    // Taken after the show and before the close, so the one extra load counted below belongs to
    // the close.
    const size_t loads = fakes.mediation->loads.size();
    if (rewardFirst) fakes.mediation->Reward(Unit());
    fakes.mediation->Hidden(Unit());
    if (!rewardFirst) fakes.mediation->Reward(Unit());
    fakes.mediation->Reward(Unit());  // the service answers twice
    EXPECT_EQ(rewards, 0) << "the reward reaches the game only on the main thread's update";
    Tick();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(fakes.mediation->loads.size(), loads + 1) << "closing loads the next video";
    // Further updates give a wrongly queued second reward time to appear.
    Tick(3);
    EXPECT_EQ(rewards, 1);
  }
}

TEST_F(AdsManagerTest, AVideoClosedEarlyOrNeverAnsweredGrantsNothingAndTheNextShowReplacesItsCompletion) {
  StartMediation();
  int first = 0;
  bridge->ShowRewardedAd([&] { ++first; });
  Tick();
  fakes.mediation->Hidden(Unit());  // closed before the reward
  Tick();
  EXPECT_EQ(first, 0);
  EXPECT_TRUE(ads->OnRewardEarned) << "it waits until the next show replaces it";

  // Answers the load requested when the first video closed. Without a loaded video the second show
  // would go to the video network, and the mediation reward below would not belong to it.
  fakes.mediation->Loaded(Unit());
  bridge->ShowRewardedAd(Count());
  Tick();
  fakes.mediation->Reward(Unit());
  Tick();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(rewards, 1);
}

TEST_F(AdsManagerTest, TwoShowsInOneFrameRunInOrderAndOnlyTheSecondCanBeRewarded) {
  StartMediation();
  int first = 0;
  bridge->ShowRewardedAd([&] { ++first; });
  bridge->ShowRewardedAd(Count());
  Tick();
  EXPECT_EQ(fakes.mediation->shows.size(), 1u) << "the first took the loaded video";
  EXPECT_EQ(fakes.video->shows.size(), 1u) << "the second went to the video network";
  // Both services report a finished video, yet there is just one completion left, that of the
  // second show. It runs once for the two notices, and the first callback is already lost.
  fakes.mediation->Reward(Unit());
  fakes.video->Complete(Placement(), ShowCompletionState::Completed);
  Tick();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(rewards, 1);
}

TEST_F(AdsManagerTest, ADisplayFailureLoadsAgainAtOnceWithoutFallbackOrReward) {
  StartMediation();
  bridge->ShowRewardedAd(Count());
  Tick();
  const size_t loads = fakes.mediation->loads.size();
  // Unlike a failed load, a failed display is followed by a new request within two updates, with
  // no growing delay. The show itself is given up, not passed on to the other network.
  fakes.mediation->DisplayFailed(Unit());
  Tick(2);
  EXPECT_EQ(fakes.mediation->loads.size(), loads + 1);
  EXPECT_TRUE(fakes.video->shows.empty());
  EXPECT_EQ(rewards, 0);
}

// The fallback: the mediation service not started, still loading, or without a unit.
TEST_F(AdsManagerTest, WithoutAReadyMediationVideoTheVideoNetworkServesAndOnlyAWatchedVideoRewards) {
  for (bool noUnit : {false, true}) {
    SCOPED_TRACE(noUnit ? "no rewarded unit configured" : "mediation still loading");
    rewards = 0;
    Make();
    // Must come between Make and the first Tick, because the manager starts its services in that
    // update.
    if (noUnit) ads->rewardedAdUnitId.clear();
    Tick();
    fakes.mediation->Start();
    Tick();
    // In the other pass a load was requested but not answered, so the mediation service has no
    // video ready and the fallback applies there too.
    EXPECT_EQ(fakes.mediation->loads.empty(), noUnit) << "no unit, no load";
    fakes.video->Start();
    Tick();

    bridge->ShowRewardedAd(Count());
    Tick();
    EXPECT_TRUE(fakes.mediation->shows.empty());
    ASSERT_EQ(fakes.video->shows, std::vector<std::string>{Placement()});
    const size_t loads = fakes.video->loads.size();
    test::FromOtherThread([&] { fakes.video->Complete(Placement(), ShowCompletionState::Skipped); });
    Tick();
    EXPECT_EQ(rewards, 0) << "a skipped video grants nothing";
    EXPECT_EQ(fakes.video->loads.size(), loads + 1) << "but the placement loads again";

    // The skipped video's callback was not run; this show puts a new one in its place. Completing
    // it twice still grants one reward.
    bridge->ShowRewardedAd(Count());
    Tick();
    fakes.video->Complete(Placement(), ShowCompletionState::Completed);
    fakes.video->Complete(Placement(), ShowCompletionState::Completed);
    Tick();
    EXPECT_EQ(rewards, 1);
  }
}

TEST_F(AdsManagerTest, AVideoNetworkShowFailureIsLoggedAndGrantsNothing) {
  Make();
  Tick();
  // The mediation service was never started here, so the show goes to the video network.
  bridge->ShowRewardedAd(Count());
  Tick();
  fakes.video->ShowFailed(Placement());
  Tick();
  EXPECT_EQ(rewards, 0);
  // Logged at Info level, so a count of errors would not notice this failure.
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "Error showing Ad Unit " + Placement() + ": NOT_READY - not loaded"));
}

TEST_F(AdsManagerTest, RevenueIsReportedStraightToAnalyticsAsAdImpressionWithItsSixParameters) {
  StartMediation();
  test::FromOtherThread([&] { fakes.mediation->Revenue(Unit()); });
  EXPECT_TRUE(fakes.analytics->events.empty());
  Tick();
  ASSERT_EQ(fakes.analytics->events.size(), 1u) << "sent at once, not held by Bridge";
  // Refers into the fake's event list, so it holds only while no further event is added.
  const test::LoggedEvent& e = fakes.analytics->events[0];
  EXPECT_EQ(e.name, "ad_impression");
  std::vector<std::string> names;
  for (const auto& p : e.parameters) names.push_back(p.name);
  // Compares the order as well as the names, which the lookups by index below depend on. std::get
  // also checks the type: the value must be stored as a double, the others read here as strings.
  EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"}));
  EXPECT_EQ(std::get<std::string>(e.parameters[1].value), "TestNetwork");
  EXPECT_EQ(std::get<std::string>(e.parameters[2].value), Unit());
  EXPECT_DOUBLE_EQ(std::get<double>(e.parameters[4].value), 0.02);
  EXPECT_EQ(std::get<std::string>(e.parameters[5].value), "USD");
}

TEST_F(AdsManagerTest, AfterTheManagerIsGoneNoNoticeReachesIt) {
  StartMediation();
  // Destroys the manager along with the scene, so only the fakes may be used from here on. An
  // empty callback means a late notice has nothing left to call.
  scene.reset();
  EXPECT_FALSE(fakes.mediation->notices.rewardReceived) << "it unsubscribed when destroyed";
  EXPECT_FALSE(fakes.mediation->started);
}

}  // namespace
