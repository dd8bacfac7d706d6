/*
 * Lets a test play the outside world: game code calls the interface methods, which store their
 * arguments and callbacks in public fields, and the test reads those fields and answers through a
 * stored callback or a helper such as Loaded. An answer therefore has to come after the game has
 * handed its callback over, since calling an empty std::function throws. Fakes holds one of each
 * by shared pointer and passes the same objects to the game, so both sides see the same state.
 * Only the push messaging fake has a lock, because its notices may come from several threads.
 */
#pragma once
// Fakes of every outside service. Each records what the game asked and answers only when the
// test says so: at once, later, twice, with a failure, from another thread, or never.
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game/services/sdk/outside_services.h"

namespace test {

// Runs `answer` on a thread of its own and waits for it: a notice from another thread.
inline void FromOtherThread(const std::function<void()>& answer) { std::thread(answer).join(); }

class FakeAdMediation final : public game::AdMediation {
 public:
  // Empty until the game sets its listener; Start calls it without a check.
  std::function<void()> started;
  // Replaced as a whole by each subscription. The helpers below call its members unchecked, so the
  // game must have subscribed with the notice in question filled in.
  game::RewardedAdNotices notices;
  std::string key;
  int initializeCalls = 0;
  std::vector<std::string> loads;  // ad unit of each load asked for
  std::vector<std::string> shows;
  int debuggerOpens = 0;
  // One flag for all ad units: the unit passed to IsRewardedAdReady is ignored.
  bool ready = false;

  void SetSdkInitializedListener(std::function<void()> listener) override { started = std::move(listener); }
  void SetSdkKey(const std::string& k) override { key = k; }
  void InitializeSdk() override { ++initializeCalls; }
  void SubscribeRewardedNotices(game::RewardedAdNotices n) override { notices = std::move(n); }
  // Only records the request; the load stays open until the test calls Loaded or LoadFailed.
  void LoadRewardedAd(const std::string& unit) override { loads.push_back(unit); }
  bool IsRewardedAdReady(const std::string&) override { return ready; }
  void ShowRewardedAd(const std::string& unit) override {
    shows.push_back(unit);
    // A shown video is used up, so another show needs another Loaded. The notices about the show
    // are left to the test.
    ready = false;
  }
  void ShowMediationDebugger() override { ++debuggerOpens; }

  // The answers, as the service would give them.
  void Start() { started(); }
  void Loaded(const std::string& unit) {
    // Set before the notice, so a handler that asks IsRewardedAdReady from inside it already gets
    // true.
    ready = true;
    notices.loaded(unit);
  }
  void LoadFailed(const std::string& unit) { notices.loadFailed(unit, {"no fill"}); }
  void Reward(const std::string& unit) { notices.rewardReceived(unit); }
  void Hidden(const std::string& unit) { notices.hidden(unit); }
  void DisplayFailed(const std::string& unit) { notices.displayFailed(unit, {"cannot display"}); }
  // Everything but the unit is fixed, so a test can expect exact values.
  void Revenue(const std::string& unit) { notices.revenuePaid(unit, {"TestNetwork", unit, "REWARDED", 0.02}); }
};

class FakeAdNetwork final : public game::AdNetwork {
 public:
  // Takes a pointer, so a test can answer with null as well as with a status.
  std::function<void(const game::AdNetworkInitStatus*)> completion;
  game::AdRequestConfiguration configuration;
  int inspectorOpens = 0;

  // This setting and the next are accepted without a record, so a test cannot check them.
  void SetPauseOnBackground(bool) override {}
  void SetRaiseAdEventsOnMainThread(bool) override {}
  void SetRequestConfiguration(const game::AdRequestConfiguration& c) override { configuration = c; }
  void Initialize(std::function<void(const game::AdNetworkInitStatus*)> done) override { completion = std::move(done); }
  // Counts the opening and drops the callback, so the game never hears that the inspector closed.
  void OpenAdInspector(std::function<void(const std::optional<std::string>&)>) override { ++inspectorOpens; }
};

class FakeVideoAdNetwork final : public game::VideoAdNetwork {
 public:
  bool initialized = false;
  // The three listeners are borrowed, not owned: each is null until the matching call and must
  // still be alive when the test answers. A later call replaces the earlier listener.
  game::VideoAdInitListener* initListener = nullptr;
  game::VideoAdLoadListener* loadListener = nullptr;
  game::VideoAdShowListener* showListener = nullptr;
  std::vector<std::string> loads;
  std::vector<std::string> shows;

  bool IsInitialized() override { return initialized; }
  bool IsSupported() override { return true; }
  void Initialize(const std::string&, bool, game::VideoAdInitListener* l) override { initListener = l; }
  void Load(const std::string& placement, game::VideoAdLoadListener* l) override {
    loads.push_back(placement);
    loadListener = l;
  }
  void Show(const std::string& placement, game::VideoAdShowListener* l) override {
    shows.push_back(placement);
    showListener = l;
  }

  void Start() {
    // Set before the listener is told, so that a handler asking IsInitialized gets true.
    initialized = true;
    initListener->OnInitializationComplete();
  }
  void Complete(const std::string& placement, game::ShowCompletionState state) {
    // Goes to the listener of the latest Show, whatever placement the test names.
    showListener->OnShowComplete(placement, state);
  }
  void ShowFailed(const std::string& placement) { showListener->OnShowFailure(placement, "NOT_READY", "not loaded"); }
};

// Both forms of LogEvent end up in one list of these, in the order of the calls; an event without
// parameters has an empty vector.
struct LoggedEvent {
  std::string name;
  std::vector<game::AnalyticsParameter> parameters;
};

class FakeAnalytics final : public game::AnalyticsService {
 public:
  std::function<void(game::DependencyStatus)> dependencyCheck;
  // Only recorded: events are stored whether it is on or off, so a test can notice one that was
  // sent too early.
  bool collectionEnabled = false;
  std::vector<LoggedEvent> events;

  void CheckAndFixDependenciesAsync(std::function<void(game::DependencyStatus)> c) override {
    dependencyCheck = std::move(c);
  }
  void SetAnalyticsCollectionEnabled(bool enabled) override { collectionEnabled = enabled; }
  void LogEvent(const std::string& name) override { events.push_back({name, {}}); }
  void LogEvent(const std::string& name, const std::vector<game::AnalyticsParameter>& p) override {
    events.push_back({name, p});
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const LoggedEvent& e : events) names.push_back(e.name);
    return names;
  }
};

// Setting defaults, fetching and activating each wait for the test to call their stored callback,
// so a test can stop between any two steps. The fake applies nothing: defaults are kept for
// inspection and are not merged into `values`.
class FakeRemoteConfig final : public game::RemoteConfig {
 public:
  std::map<std::string, std::string> defaults;
  std::function<void()> defaultsDone;
  std::function<void(const game::TaskOutcome&)> fetchDone;
  std::function<void()> activateDone;
  int fetches = 0;
  int activations = 0;
  // No call here changes it, so the test fills it in before it ends a fetch.
  game::ConfigInfo info;
  std::vector<std::pair<std::string, std::string>> values;  // in the service's own order

  void SetDefaultsAsync(const std::map<std::string, std::string>& d, std::function<void()> done) override {
    defaults = d;
    defaultsDone = std::move(done);
  }
  void FetchAsync(double, std::function<void(const game::TaskOutcome&)> done) override {
    ++fetches;
    // A second fetch replaces the callback of the first, which can then no longer be answered.
    fetchDone = std::move(done);
  }
  game::ConfigInfo Info() override { return info; }
  void ActivateAsync(std::function<void()> done) override {
    ++activations;
    activateDone = std::move(done);
  }
  std::vector<std::string> Keys() override {
    std::vector<std::string> keys;
    for (const auto& [k, v] : values) keys.push_back(k);
    return keys;
  }
  std::string StringValue(const std::string& key) override {
    // Takes the first match, so if a key were listed twice the later value would be ignored,
    // though Keys would name it twice.
    for (const auto& [k, v] : values)
      if (k == key) return v;
    // An unknown key looks the same as one with an empty value, even when `defaults` has an entry
    // for it.
    return {};
  }
  std::vector<uint8_t> ByteArrayValue(const std::string& key) override {
    std::string v = StringValue(key);
    // The characters of the text as they are, with no terminating zero.
    return {v.begin(), v.end()};
  }
};

class FakePushMessaging final : public game::PushMessaging {
 public:
  std::string topic;
  // Starts as true, so a test can tell that the game switched it off.
  bool tokenRegistrationOnInit = true;
  std::function<void(const game::TaskOutcome&)> subscribeDone;
  std::function<void(const game::TaskOutcome&)> permissionDone;

  void SetMessageReceived(std::function<void(const game::PushMessage&)> l) override {
    // Token and Message hold this same lock while the listener runs. Once a setter returns, the
    // old listener is no longer running; in turn, a listener must not call back into a method that
    // locks, as the mutex is not recursive.
    std::lock_guard lock(m_mutex);
    m_message = std::move(l);
  }
  void SetTokenReceived(std::function<void(const std::string&)> l) override {
    std::lock_guard lock(m_mutex);
    m_token = std::move(l);
  }
  void SubscribeAsync(const std::string& t, std::function<void(const game::TaskOutcome&)> done) override {
    topic = t;
    subscribeDone = std::move(done);
  }
  void SetTokenRegistrationOnInitEnabled(bool enabled) override { tokenRegistrationOnInit = enabled; }
  void RequestPermissionAsync(std::function<void(const game::TaskOutcome&)> done) override {
    permissionDone = std::move(done);
  }

  // Any thread.
  void Token(const std::string& token) {
    std::lock_guard lock(m_mutex);
    // With no listener set the token is dropped, not kept for a later one.
    if (m_token) m_token(token);
  }
  void Message(const game::PushMessage& message) {
    std::lock_guard lock(m_mutex);
    if (m_message) m_message(message);
  }
  bool Subscribed() {
    std::lock_guard lock(m_mutex);
    // True only while both listeners are set; clearing either one ends the subscription.
    return m_message && m_token;
  }

 private:
  std::mutex m_mutex;
  std::function<void(const game::PushMessage&)> m_message;
  std::function<void(const std::string&)> m_token;
};

class FakeAttribution final : public game::AttributionService {
 public:
  std::vector<std::string> events;
  std::vector<std::string> pushTokens;
  // Overwritten by each token, so it holds the thread of the latest call; tests compare it with
  // the main thread.
  std::thread::id tokenThread;
  void TrackEvent(const std::string& token) override { events.push_back(token); }
  void SetDeviceToken(const std::string& token) override {
    pushTokens.push_back(token);
    tokenThread = std::this_thread::get_id();
  }
};

class FakeSocialNetwork final : public game::SocialNetwork {
 public:
  bool initialized = false;
  int activations = 0;
  std::function<void()> initDone;
  bool IsInitialized() override { return initialized; }
  // Leaves `initialized` alone and drops the second callback; the test sets the flag and then
  // calls initDone.
  void Init(std::function<void()> done, std::function<void(bool)>) override { initDone = std::move(done); }
  void ActivateApp() override { ++activations; }
};

// One of each, installed together.
struct Fakes {
  // Copying a Fakes copies the pointers and not the fakes, so a fresh set needs a new Fakes.
  std::shared_ptr<FakeAdMediation> mediation = std::make_shared<FakeAdMediation>();
  std::shared_ptr<FakeAdNetwork> network = std::make_shared<FakeAdNetwork>();
  std::shared_ptr<FakeVideoAdNetwork> video = std::make_shared<FakeVideoAdNetwork>();
  std::shared_ptr<FakeAnalytics> analytics = std::make_shared<FakeAnalytics>();
  std::shared_ptr<FakeRemoteConfig> remoteConfig = std::make_shared<FakeRemoteConfig>();
  std::shared_ptr<FakePushMessaging> push = std::make_shared<FakePushMessaging>();
  std::shared_ptr<FakeAttribution> attribution = std::make_shared<FakeAttribution>();
  std::shared_ptr<FakeSocialNetwork> social = std::make_shared<FakeSocialNetwork>();

  game::OutsideServices Services() const {
    // The result is filled by position, so the order must follow that of OutsideServices.
    return {mediation, network, video, analytics, remoteConfig, push, attribution, social};
  }
};

}  // namespace test
