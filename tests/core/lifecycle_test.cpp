/*
 * Pins down when component hooks run as objects are created, activated, updated, moved and
 * destroyed, along with which scene is current and the transform arithmetic. Probe writes each
 * hook to the shared g_calls log, and the Lifecycle tests compare that log with the exact sequence
 * they expect. They often clear it after the setup steps, so that just the step under test
 * remains. Tick runs one frame, and destroyed objects are deleted at its end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace {

// Shared by all Probes, so it shows the order across objects and not just within one.
std::vector<std::string> g_calls;

// Records every hook as "<name>.<Hook>".
class Probe : public eng::Component {
 public:
  // The default shows up in the log when a hook runs before the test has set a label.
  std::string label = "?";
  void Awake() override { g_calls.push_back(label + ".Awake"); }
  void OnEnable() override { g_calls.push_back(label + ".OnEnable"); }
  void Start() override { g_calls.push_back(label + ".Start"); }
  void Update() override { g_calls.push_back(label + ".Update"); }
  void OnDisable() override { g_calls.push_back(label + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(label + ".OnDestroy"); }
};

class Early : public Probe {
 public:
  // A lower number runs earlier; Early overtakes a plain Probe even from further down the tree.
  static constexpr int kExecutionOrder = -100;
};

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override {
    g_calls.clear();
    eng::Time::Reset();
  }
  // The label is set after AddComponent returns. On an active object with wake left true, Awake
  // and OnEnable have already run by then and are logged as "?", so tests that check those two
  // hooks avoid Make or clear the log.
  template <class T = Probe>
  T& Make(const std::string& label, eng::Transform* parent = nullptr, bool wake = true) {
    eng::GameObject& go = scene.CreateGameObject(label, parent, wake);
    T& p = go.AddComponent<T>();
    p.label = label;
    return p;
  }
  eng::Scene scene;
};

TEST_F(Lifecycle, LoadedTreeWakesInExecutionOrderAndStartsBeforeFirstUpdate) {
  // Passing false holds back the wake-up, so the whole tree can be built and labelled first.
  eng::GameObject& root = scene.CreateGameObject("root", nullptr, false);
  root.AddComponent<Probe>().label = "a";
  eng::GameObject& child = scene.CreateGameObject("child", &root.transform(), false);
  child.AddComponent<Early>().label = "early";
  EXPECT_TRUE(g_calls.empty()) << "a deferred load must not wake before WakeTree";

  scene.WakeTree(root);
  // All Awakes come before the first OnEnable, and within each group execution order beats tree
  // order: early sits on the child yet leads.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"early.Awake", "a.Awake", "early.OnEnable", "a.OnEnable"}));
  g_calls.clear();
  scene.Tick(0.1f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"early.Start", "a.Start", "early.Update", "a.Update"}));
}

TEST_F(Lifecycle, DeactivatingSubtreeDisablesAndStopsUpdates) {
  Probe& parent = Make("p");
  Probe& child = Make("c", &parent.transform());
  scene.Tick(0.1f);
  g_calls.clear();

  parent.gameObject().SetActive(false);
  EXPECT_FALSE(child.gameObject().activeInHierarchy());
  // The child's own flag is untouched; it is inactive through its parent. That is how it comes
  // back when the parent does.
  EXPECT_TRUE(child.gameObject().activeSelf());
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
  g_calls.clear();
  scene.Tick(0.1f);
  EXPECT_TRUE(g_calls.empty());

  parent.gameObject().SetActive(true);
  // Neither Awake nor Start appears again, as both belong to the first activation.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p.OnEnable", "c.OnEnable"}));
}

TEST_F(Lifecycle, InactiveObjectWakesOnFirstActivation) {
  eng::GameObject& go = scene.CreateGameObject("x");
  // Switched off before the component is added, so the label is in place when Awake finally runs.
  go.SetActive(false);
  go.AddComponent<Probe>().label = "x";
  EXPECT_TRUE(g_calls.empty());
  go.SetActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"x.Awake", "x.OnEnable"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToEndOfFrameAndTakesChildren) {
  Probe& parent = Make("p");
  Probe& child = Make("c", &parent.transform());
  // A handle can be tested after its object is deleted, which the plain reference child does not
  // allow.
  eng::Handle<Probe> childHandle(&child);
  scene.Tick(0.1f);
  g_calls.clear();

  eng::Destroy(parent.gameObject());
  EXPECT_TRUE(childHandle) << "still there until the flush";
  EXPECT_EQ(scene.FindObjectOfType<Probe>(), nullptr) << "lookups skip marked objects";
  scene.Tick(0.1f);
  EXPECT_FALSE(childHandle);
  // No Update is logged, so marked objects are skipped in the frame that deletes them. Each object
  // gets both of its hooks before the next one starts, parent first.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p.OnDisable", "p.OnDestroy", "c.OnDisable", "c.OnDestroy"}));
  EXPECT_TRUE(scene.Roots().empty());
}

TEST_F(Lifecycle, DestroyingChildThenParentInOneFrameDeletesOnce) {
  Probe& parent = Make("p");
  Probe& child = Make("c", &parent.transform());
  // The child is marked twice, once by itself and once through its parent, which could delete it
  // twice.
  eng::Destroy(child.gameObject());
  eng::Destroy(parent.gameObject());
  scene.Tick(0.1f);
  int destroys = 0;
  // Adds 1 for each matching entry, as a bool counts as 0 or 1. Two objects must give 2; a double
  // delete would give more.
  for (auto& call : g_calls) destroys += call.ends_with(".OnDestroy");
  EXPECT_EQ(destroys, 2);
}

TEST_F(Lifecycle, ObjectMadeOrMovedUnderADestroyedParentGoesWithIt) {
  Probe& parent = Make("p");
  scene.Tick(0.1f);
  eng::Destroy(parent.gameObject());
  // The parent is already marked at this point, so marking its children at the time of Destroy is
  // not enough to catch this one or the one moved in below.
  Probe& made = Make("made", &parent.transform());
  Probe& moved = Make("moved");
  moved.transform().SetParent(&parent.transform(), false);
  eng::Handle<Probe> madeHandle(&made), movedHandle(&moved);
  g_calls.clear();
  scene.Tick(0.1f);
  EXPECT_FALSE(madeHandle);
  EXPECT_FALSE(movedHandle);
  // Exactly once each: 0 would mean the object outlived its parent, 2 that it was deleted twice.
  for (const char* destroyed : {"made.OnDestroy", "moved.OnDestroy"})
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), destroyed), 1) << destroyed;
  g_calls.clear();
  scene.Tick(0.1f);  // the update lists must not keep the deleted components
  EXPECT_TRUE(g_calls.empty());
  EXPECT_TRUE(scene.Roots().empty());
}

TEST_F(Lifecycle, ObjectMadeUnderADestroyedParentAndMovedOutLives) {
  Probe& parent = Make("p");
  eng::Destroy(parent.gameObject());
  Probe& spark = Make("spark", &parent.transform());
  // Leaves the doomed parent before the frame ends. What counts is where the object hangs at the
  // flush, not where it was made.
  spark.transform().SetParent(nullptr, true);
  eng::Handle<Probe> sparkHandle(&spark);
  scene.Tick(0.1f);
  ASSERT_TRUE(sparkHandle);
  g_calls.clear();
  scene.Tick(0.1f);
  // Start is missing because it ran in the first Tick, before the log was cleared.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"spark.Update"}));
}

TEST_F(Lifecycle, UnloadKeepsDontDestroyOnLoadRoots) {
  Probe& kept = Make("kept");
  Make("gone");
  eng::DontDestroyOnLoad(kept.gameObject());
  scene.UnloadNonPersistent();
  // Carries out the pending deletions without running a frame.
  scene.FlushDestroyed();
  ASSERT_EQ(scene.Roots().size(), 1u);
  EXPECT_EQ(scene.Roots()[0]->name(), "kept");
}

TEST_F(Lifecycle, ComponentAddedDuringUpdateUpdatesFromNextFrame) {
  struct Spawner : eng::Component {
    int updates = 0;
    void Update() override {
      // Spawns on the first update alone; a second spawn would add its own wake-up calls to the
      // log checked for the next frame.
      if (updates++ == 0) scene().CreateGameObject("spawned").AddComponent<Probe>().label = "s";
    }
    eng::Scene& scene() { return gameObject().scene(); }
  };
  scene.CreateGameObject("spawner").AddComponent<Spawner>();
  scene.Tick(0.1f);
  // Woken at once by AddComponent, before the spawner could label it.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"?.Awake", "?.OnEnable"}));
  g_calls.clear();
  scene.Tick(0.1f);
  // The new object had no Start or Update in the frame that made it. Both come in the next one, by
  // which time the label is set.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"s.Start", "s.Update"}));
}

TEST(SceneCurrent, IsTheNewestLiveSceneWhateverOrderScenesEndIn) {
  auto first = std::make_unique<eng::Scene>();
  auto second = std::make_unique<eng::Scene>();
  EXPECT_EQ(eng::Scene::Current(), second.get());
  // Ending the older scene must leave the newer one current.
  first.reset();
  EXPECT_EQ(eng::Scene::Current(), second.get());
  second.reset();
  EXPECT_EQ(eng::Scene::Current(), nullptr) << "no scene is left; the first one must not come back";
}

TEST(Transform, WorldPositionThroughRotatedScaledParent) {
  eng::Scene scene;
  eng::Transform& parent = scene.CreateGameObject("p").transform();
  parent.SetLocalPosition({1, 2, 0});
  parent.SetLocalRotation(90);
  parent.SetLocalScale({2, 2, 1});
  eng::Transform& child = scene.CreateGameObject("c", &parent).transform();
  child.SetLocalPosition({1, 0, 0});
  // The child's (1, 0) is scaled by 2 to (2, 0), turned 90 degrees to (0, 2), then moved by (1, 2)
  // to give (1, 4). Another order of steps would give another point.
  eng::Vector3 p = child.position();
  EXPECT_NEAR(p.x, 1, 1e-5);
  EXPECT_NEAR(p.y, 4, 1e-5);
  // Goes the other way: (5, 5) less (1, 2) is (4, 3), turned back it is (3, -4), and halved it is
  // a local (1.5, -2).
  child.SetPosition({5, 5, 0});
  EXPECT_NEAR(child.position().x, 5, 1e-5);
  EXPECT_NEAR(child.position().y, 5, 1e-5);
  EXPECT_EQ(parent.Find("c"), &child);
  // Path includes the root's name, while Find above starts below the transform it is called on.
  EXPECT_EQ(child.Path(), "p/c");
}

TEST(Transform, SetAsLastSiblingMovesBehindEverySibling) {
  eng::Scene scene;
  eng::Transform& parent = scene.CreateGameObject("p").transform();
  eng::Transform& a = scene.CreateGameObject("a", &parent).transform();
  eng::Transform& b = scene.CreateGameObject("b", &parent).transform();
  scene.CreateGameObject("c", &parent);
  // The order goes from a, b, c to b, c, a, so the others close the gap and b moves to index 0.
  a.SetAsLastSibling();
  EXPECT_EQ(a.GetSiblingIndex(), 2);
  EXPECT_EQ(b.GetSiblingIndex(), 0);
  EXPECT_EQ(parent.GetChild(2), &a);
}

}  // namespace
