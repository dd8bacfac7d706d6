/*
 * Checks the life of a scene-wide service: Instance() finds the one in the scene or makes it, a
 * second object destroys itself, and once the accepted instance is destroyed Instance() yields
 * null with a warning. That last state belongs to the class and would leak from test to test, so
 * the fixture resets it. Destroy() only marks an object; the tests call FlushDestroyed() to have
 * it really deleted.
 */
#include "game/foundation/singleton_services.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace {

class AudioService final : public game::SingletonServices<AudioService> {
 public:
  int wakes = 0;
  // The base goes first, as it is the one that destroys a duplicate. wakes therefore counts only
  // instances that were accepted.
  void Awake() override {
    SingletonServices::Awake();
    if (!IsDestroyed()) ++wakes;
  }
};

const std::string kQuitWarning =
    "[Singleton] Instance 'AudioService' already destroyed on application quit. "
    "Won't create again - returning null.";

class Singleton : public ::testing::Test {
 protected:
  // Needed besides the reset in TearDown: the scene is destroyed after TearDown, and the service
  // dying with it may mark the class as ended again.
  void SetUp() override { AudioService::ResetForTests(); }
  void TearDown() override { AudioService::ResetForTests(); }
  eng::Scene scene;
};

TEST_F(Singleton, FirstInstanceMakesANamedObjectThatOutlivesSceneLoads) {
  AudioService* first = AudioService::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject().name(), "AudioService");
  EXPECT_EQ(first->wakes, 1);
  EXPECT_EQ(AudioService::Instance(), first);

  // The handle follows this very object, so the check below cannot be met by a new instance made
  // in its place.
  eng::Handle<AudioService> handle(first);
  scene.UnloadNonPersistent();
  scene.FlushDestroyed();
  EXPECT_TRUE(handle);
  EXPECT_EQ(AudioService::Instance(), first);
  EXPECT_EQ(scene.Roots().size(), 1u) << "made once only";
}

TEST_F(Singleton, InstanceTakesTheOneAlreadyInTheScene) {
  eng::GameObject& authored = scene.CreateGameObject("Managers/Audio");
  AudioService& placed = authored.AddComponent<AudioService>();
  EXPECT_EQ(AudioService::Instance(), &placed);
  EXPECT_EQ(scene.Roots().size(), 1u);
}

TEST_F(Singleton, AnObjectFoundBeforeItWakesIsKeptWhenItWakes) {
  eng::GameObject& loading = scene.CreateGameObject("loading", nullptr, /*wake=*/false);
  AudioService& placed = loading.AddComponent<AudioService>();
  // Instance() has already taken this component when WakeTree() wakes it, so its Awake must
  // recognise itself and not take itself for a duplicate.
  EXPECT_EQ(AudioService::Instance(), &placed);
  scene.WakeTree(loading);
  scene.FlushDestroyed();
  EXPECT_FALSE(loading.IsDestroyed());
  EXPECT_EQ(AudioService::Instance(), &placed);
}

TEST_F(Singleton, ALaterObjectDestroysItselfAndLeavesTheInstance) {
  AudioService* first = AudioService::Instance();
  eng::GameObject& duplicate = scene.CreateGameObject("duplicate");
  eng::GameObject& child = scene.CreateGameObject("child", &duplicate.transform());
  duplicate.AddComponent<AudioService>();
  EXPECT_TRUE(duplicate.IsDestroyed());
  EXPECT_TRUE(child.IsDestroyed()) << "the whole object goes";

  eng::LogCapture log;
  scene.FlushDestroyed();
  EXPECT_EQ(AudioService::Instance(), first) << "a duplicate's destruction does not end the class";
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Singleton, AfterTheInstanceIsDestroyedInstanceWarnsAndYieldsNullEveryTime) {
  AudioService* first = AudioService::Instance();
  eng::Destroy(first->gameObject());
  scene.FlushDestroyed();

  eng::LogCapture log;
  EXPECT_EQ(AudioService::Instance(), nullptr);
  EXPECT_EQ(AudioService::Instance(), nullptr);
  ASSERT_EQ(log.Lines().size(), 2u);
  for (const eng::LogLine& line : log.Lines()) {
    EXPECT_EQ(line.level, eng::LogLevel::Warning);
    EXPECT_EQ(line.text, kQuitWarning);
  }
  EXPECT_TRUE(scene.Roots().empty()) << "nothing is made again";
}

TEST_F(Singleton, AskedFromAnotherOnDestroyDuringShutDownMakesNoNewObject) {
  static AudioService* seen;
  // The method of a local struct cannot reach the test's ordinary locals, hence the static. It
  // keeps its value if the test is repeated, so it is cleared here.
  seen = nullptr;
  struct AsksOnDestroy : eng::Component {
    void OnDestroy() override { seen = AudioService::Instance(); }
  };
  eng::GameObject& asker = scene.CreateGameObject("asker");
  asker.AddComponent<AsksOnDestroy>();
  AudioService* first = AudioService::Instance();
  // The asker's OnDestroy runs first, while the service is only marked.
  eng::Destroy(asker);
  eng::Destroy(first->gameObject());
  scene.FlushDestroyed();
  EXPECT_EQ(seen, first);
  EXPECT_TRUE(scene.Roots().empty());
}

}  // namespace
