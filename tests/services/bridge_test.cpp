/*
 * Checks the object through which the game sends analytics events, opens web pages and is found by
 * a static Instance() call. Analytics events are queued and leave in an update once the dependency
 * check has reported success, while attribution events do not wait for it. The remaining tests
 * cover how the instance is found, lost or created, and which addresses are opened.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/net/web.h"
#include "game/services/build_settings.h"
#include "services/services_fixture.h"

namespace {

class BridgeTest : public test::ServicesFixture {};

TEST_F(BridgeTest, LevelAndHintEventsUseTwoDigitNumbers) {
  Make();
  Tick();
  // Without this report the events would stay queued through the Tick below.
  fakes.analytics->dependencyCheck(game::DependencyStatus::Available);
  bridge->SendEventLoadLevel(7);
  bridge->SendEventLoadLevel(10);
  bridge->SendEventShowHint(9);
  bridge->SendEventLoadLevel(123);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "Load Level 07"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "Hint Level 09"));
  EXPECT_TRUE(fakes.analytics->events.empty()) << "nothing is sent at the time of the call";
  Tick();
  // Two digits are a minimum width: 7 becomes 07, while 10 and 123 stay whole. Level and hint
  // events share one queue, so the hint keeps its place between the levels.
  EXPECT_EQ(fakes.analytics->Names(), (std::vector<std::string>{"LevelLoaded_07", "LevelLoaded_10", "Hint_09", "LevelLoaded_123"}));
}

TEST_F(BridgeTest, EventsRaisedBeforeAnalyticsIsReadyAreAllSentInOrderInTheFirstUpdateAfter) {
  Make();
  bridge->SendEventToFirebase("a");
  Tick(5);
  // Joins "a", which has already waited through five updates, so the queue has to survive updates
  // and keep its order.
  bridge->SendEventToFirebase("b");
  bridge->SendEventToAdjust("tok1");
  bridge->SendEventToFirebase("c");
  Tick();
  EXPECT_TRUE(fakes.analytics->events.empty());
  EXPECT_EQ(fakes.attribution->events, std::vector<std::string>{"tok1"}) << "attribution waits for nothing";
  fakes.analytics->dependencyCheck(game::DependencyStatus::Available);
  Tick();
  EXPECT_EQ(fakes.analytics->Names(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(BridgeTest, AfterTheBridgeIsDestroyedInstanceLogsEachTimeAndMakesNoNewOne) {
  Make();
  EXPECT_EQ(game::Bridge::Instance(), bridge);
  eng::Destroy(bridge->gameObject());
  Tick();
  EXPECT_EQ(game::Bridge::Instance(), nullptr);
  // Asked twice on purpose: each call logs its own error, hence the count of 2, and neither
  // creates a replacement.
  EXPECT_EQ(game::Bridge::Instance(), nullptr);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 2);
  EXPECT_EQ(scene->FindObjectOfType<game::Bridge>(), nullptr);
}

TEST_F(BridgeTest, WithoutABridgeInTheSceneInstanceMakesOneNamedBridge) {
  // Replaces the fixture's scene by one without a bridge. The new scene is built before the old
  // one is destroyed, so the two exist together for a moment.
  scene = std::make_unique<eng::Scene>();
  game::Bridge* made = game::Bridge::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->gameObject().name(), "Bridge");
  EXPECT_EQ(game::Bridge::Instance(), made);
}

TEST_F(BridgeTest, TheThreePagesAreTheBuildsWebAddressesAndNothingElseIsEverOpened) {
  std::vector<std::string> opened;
  // Installed before Make, so a page opened during start-up would be recorded as well and break
  // the exact comparison below.
  eng::net::SetUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  Make();
  bridge->OpenRate();
  bridge->PrivacyPolicy();
  bridge->TermsOfService();
  EXPECT_EQ(opened, (std::vector<std::string>{std::string(game::BuildSettings::kStorePage),
                                              std::string(game::BuildSettings::kPrivacyPolicyPage),
                                              std::string(game::BuildSettings::kTermsOfServicePage)}));
  for (const std::string& url : opened) EXPECT_TRUE(url.starts_with("https://"));
  // The opener refers to the local list, so it must be removed before the test returns.
  eng::net::SetUrlOpener(nullptr);
}

}  // namespace
