/*
 * Checks how a Pool prepares, hands out and takes back copies of its templates, and how it
 * registers with the ObjectPoolManager under its object's name. Each entry keeps two lists of
 * handles: spawning moves a copy from inactive to active, or makes a new one when none is waiting,
 * and DeSpawn puts it at the end of inactive again. Registration and the prepared copies both come
 * with waking, so SetUp creates the manager first and MakePool fills in the entries before it
 * wakes the pool. The closing tests cover loading from authored JSON and the component registry.
 */
#include "game/objects/pool/pool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/content/instantiate.h"
#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/objects/highlight/register_object_fx_components.h"
#include "game/objects/pool/object_pool_manager.h"

namespace {

using eng::GameObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Has to match the text Pool logs when no entry fits a spawn.
constexpr const char* kNoEntry = "Gameobject does not exist in list Pool!";

// Takes a snapshot in list order, so the result still names the same objects after the pool has
// moved their handles between its lists.
std::vector<GameObject*> Objects(const std::vector<eng::Handle<GameObject>>& handles) {
  std::vector<GameObject*> out;
  for (const auto& h : handles) out.push_back(h.Get());
  return out;
}

class PoolTest : public ::testing::Test {
 protected:
  void SetUp() override { scene.CreateGameObject("PoolManager").AddComponent<game::ObjectPoolManager>(); }

  // A template known by the resource name `name`; its root is placed off the origin and named
  // otherwise, so a copy shows whether the pool placed and named it.
  static std::shared_ptr<eng::Template> Tmpl(const std::string& name) {
    auto t = eng::Template::Parse(R"({"name": "Root", "transform": {"localPosition": [5, 5]}})", name + ".json");
    // The pool uses only the last part of this name: Prefabs/Spark is spawned as "Spark", and its
    // copies are called that instead of Root.
    t->SetName(name);
    return t;
  }
  static game::PoolOptions Entry(std::shared_ptr<eng::Template> t, int count) {
    game::PoolOptions entry;
    entry.template_ = std::move(t);
    entry.count = count;
    return entry;
  }
  game::Pool& MakePool(std::vector<game::PoolOptions> entries, const std::string& name = "Effects") {
    GameObject& go = scene.CreateGameObject(name, nullptr, false);
    auto& pool = go.AddComponent<game::Pool>();
    // Must be set before WakeTree, because waking makes the prepared copies from these entries.
    pool._poolOptions = std::move(entries);
    scene.WakeTree(go);
    return pool;
  }
  // A waiting copy is switched off itself and sits directly under the pool. activeSelf is read
  // because it does not depend on whether a parent is active.
  static bool Waiting(const game::Pool& pool, const GameObject& copy) {
    return !copy.activeSelf() && copy.transform().parent() == &pool.transform();
  }

  eng::LogCapture log;
  eng::Scene scene;
  std::shared_ptr<eng::Template> spark = Tmpl("Prefabs/Spark");
  std::shared_ptr<eng::Template> smoke = Tmpl("Prefabs/Smoke");
};

TEST_F(PoolTest, SpawnHandsOutThePreparedCopiesFirstThenMakesANewOne) {
  game::Pool& pool = MakePool({Entry(spark, 2)});
  game::PoolOptions& entry = pool._poolOptions[0];
  // Taken before the first spawn, since spawning empties the inactive list.
  std::vector<GameObject*> prepared = Objects(entry.inactive);
  ASSERT_EQ(prepared.size(), 2u);
  for (GameObject* copy : prepared) {
    EXPECT_TRUE(Waiting(pool, *copy));
    EXPECT_EQ(copy->name(), "Spark");
  }

  // Lookup by name and by template reach the same entry: a takes the first prepared copy, b the
  // second, and c finds none left and is newly made.
  GameObject* a = pool.Spawn("Spark", {}, 0);
  GameObject* b = pool.Spawn(*spark, {}, 0);
  GameObject* c = pool.Spawn("Spark", {}, 0);
  EXPECT_EQ(a, prepared[0]);
  EXPECT_EQ(b, prepared[1]);
  ASSERT_NE(c, nullptr);
  EXPECT_THAT(prepared, ::testing::Not(::testing::Contains(c)));
  EXPECT_EQ(c->name(), "Spark") << "nothing appended";
  EXPECT_TRUE(c->activeSelf());
  EXPECT_THAT(Objects(entry.active), ElementsAre(a, b, c));
  EXPECT_THAT(entry.inactive, IsEmpty());

  // Given back in another order than they were handed out, so the list shows the order of return
  // and not that of spawning.
  pool.DeSpawn(*c);
  pool.DeSpawn(*a);
  pool.DeSpawn(*b);
  EXPECT_THAT(Objects(entry.inactive), ElementsAre(c, a, b)) << "in the order they came back";
  EXPECT_THAT(entry.active, IsEmpty());
  for (GameObject* copy : {a, b, c}) EXPECT_TRUE(Waiting(pool, *copy));
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

TEST_F(PoolTest, InitMakesCountCopiesAndNoneForZeroOrLess) {
  for (auto [count, made] : {std::pair{0, 0u}, {-2, 0u}, {1, 1u}, {3, 3u}}) {
    // The count goes into the name, as in Pool0 and Pool-2, so the four pools do not clash in the
    // manager.
    game::Pool& pool = MakePool({Entry(spark, count)}, "Pool" + std::to_string(count));
    EXPECT_EQ(pool._poolOptions[0].inactive.size(), made) << "count " << count;
    EXPECT_EQ(pool.transform().childCount(), static_cast<int>(made));
    // Entry sets no container, so the pool falls back to its own object, even when it makes no
    // copies.
    EXPECT_EQ(pool._poolOptions[0]._container.Get(), &pool.gameObject());
  }
}

TEST_F(PoolTest, SpawnPlacesTheCopyInTheWorldAndKeepsItUnderThePool) {
  game::Pool& pool = MakePool({Entry(spark, 1)});
  // Moves the pool off the origin so world and local positions differ: a copy at world x 3 has
  // local x -7 under this pool.
  pool.transform().SetLocalPosition({10, 0, 0});
  GameObject* waiting = pool.Spawn("Spark", {3, 4, 0}, 90);
  // The only prepared copy is already out, so this one is newly made; both ways of getting a copy
  // must place it alike.
  GameObject* made = pool.Spawn("Spark", {-1, 2, 0}, 30);
  for (auto [copy, pos, rot] : {std::tuple{waiting, eng::Vector3{3, 4, 0}, 90.0f},
                               std::tuple{made, eng::Vector3{-1, 2, 0}, 30.0f}}) {
    ASSERT_NE(copy, nullptr);
    EXPECT_NEAR(copy->transform().position().x, pos.x, 1e-5f);
    EXPECT_NEAR(copy->transform().position().y, pos.y, 1e-5f);
    EXPECT_NEAR(copy->transform().rotation(), rot, 1e-4f);
    EXPECT_EQ(copy->transform().parent(), &pool.transform());
  }
}

TEST_F(PoolTest, SpawnLocalPutsTheCopyUnderTheParentAtUnitScale) {
  game::Pool& pool = MakePool({Entry(spark, 1)});
  // Gives the waiting copy an odd scale, so the check for unit scale shows that SpawnLocal resets
  // it.
  pool._poolOptions[0].inactive[0]->transform().SetLocalScale({3, 3, 1});
  GameObject& holder = scene.CreateGameObject("Holder");
  // With the holder at (2, 2), a local position of (1, 0) is (3, 2) in the world, so mixing up the
  // two would show.
  holder.transform().SetLocalPosition({2, 2, 0});

  GameObject* copy = pool.SpawnLocal(*spark, {1, 0, 0}, 45, &holder.transform());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform().parent(), &holder.transform());
  EXPECT_EQ(copy->transform().localPosition(), (eng::Vector3{1, 0, 0}));
  EXPECT_FLOAT_EQ(copy->transform().localRotation(), 45);
  EXPECT_EQ(copy->transform().localScale(), eng::Vector3::One());
  EXPECT_TRUE(copy->activeInHierarchy());

  // The copy now hangs under the holder, so DeSpawn has to move it back under the pool as well as
  // switch it off.
  pool.DeSpawn(*copy);
  EXPECT_TRUE(Waiting(pool, *copy));
}

TEST_F(PoolTest, SpawnWithNoMatchingEntryLogsAndGivesNone) {
  game::Pool& pool = MakePool({Entry(spark, 1)});
  EXPECT_EQ(pool.Spawn("Smoke", {}, 0), nullptr);
  EXPECT_EQ(pool.Spawn("Prefabs/Spark", {}, 0), nullptr) << "the name is the file name alone";
  EXPECT_EQ(pool.Spawn(*smoke, {}, 0), nullptr);
  EXPECT_EQ(pool.SpawnLocal(*smoke, {}, 0, nullptr), nullptr);
  // One error for each of the four failed calls above.
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 4);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, kNoEntry));
  // Still just the prepared copy, so no failed spawn left an object behind.
  EXPECT_EQ(pool.transform().childCount(), 1);
}

TEST_F(PoolTest, DeSpawnOfAnObjectNotHandedOutLogsAndChangesNothing) {
  game::Pool& pool = MakePool({Entry(spark, 1)});
  GameObject& stranger = scene.CreateGameObject("Stranger");
  GameObject* waiting = pool._poolOptions[0].inactive[0].Get();

  pool.DeSpawn(stranger);
  // This copy belongs to the pool but is not in the active list, so it is refused just like the
  // stranger.
  pool.DeSpawn(*waiting);

  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Gameobject Stranger does not exist in active list!"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Gameobject Spark does not exist in active list!"));
  EXPECT_TRUE(stranger.activeSelf());
  EXPECT_EQ(stranger.transform().parent(), nullptr);
  EXPECT_THAT(Objects(pool._poolOptions[0].inactive), ElementsAre(waiting));
  EXPECT_THAT(pool._poolOptions[0].active, IsEmpty());
}

TEST_F(PoolTest, DeActiveAllTakesBackEveryCopyFromTheLast) {
  // With a count of 0 nothing is prepared, so the inactive lists later hold only what DeActiveAll
  // took back.
  game::Pool& pool = MakePool({Entry(spark, 0), Entry(smoke, 0)});
  GameObject* s1 = pool.Spawn("Spark", {}, 0);
  GameObject* m1 = pool.Spawn("Smoke", {}, 0);
  GameObject* s2 = pool.Spawn("Spark", {}, 0);
  pool.DeActiveAll();
  // The active list was s1, s2; taking from its end returns s2 first, which also makes s2 the next
  // one to be handed out.
  EXPECT_THAT(Objects(pool._poolOptions[0].inactive), ElementsAre(s2, s1));
  EXPECT_THAT(Objects(pool._poolOptions[1].inactive), ElementsAre(m1));
  for (GameObject* copy : {s1, s2, m1}) EXPECT_TRUE(Waiting(pool, *copy));
}

TEST_F(PoolTest, AWaitingCopyDestroyedElsewhereIsNeverHandedOut) {
  game::Pool& pool = MakePool({Entry(spark, 2)});
  GameObject* second = pool._poolOptions[0].inactive[1].Get();
  // Destroys the copy at the front of the list without telling the pool. FlushDestroyed carries
  // this out without a tick, and Spawn then has to pass over the dead handle and give the second
  // copy.
  eng::Destroy(*pool._poolOptions[0].inactive[0]);
  scene.FlushDestroyed();
  EXPECT_EQ(pool.Spawn("Spark", {}, 0), second);
}

TEST_F(PoolTest, PoolsRegisterUnderTheirObjectNameAndAClashKeepsTheFirst) {
  game::ObjectPoolManager& manager = *game::ObjectPoolManager::instance;
  game::Pool& first = MakePool({}, "Effects");
  // Waking has already registered this pool, so the second call must neither add an entry nor log
  // a clash.
  manager.AddNewPool(first);  // the same pool again changes nothing
  EXPECT_EQ(manager.Find("Effects"), &first);
  EXPECT_EQ(manager._pool.size(), 1u);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);

  // A different pool under a taken name: the lookup keeps giving the first, and the newcomer is
  // reported as an error.
  MakePool({}, "Effects");
  EXPECT_EQ(manager.Find("Effects"), &first);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error,
                           "pool: a pool named \"Effects\" is already registered; this one is not"));
}

TEST_F(PoolTest, APoolWithoutAManagerWarnsAndStillWorks) {
  // The manager from SetUp has to be gone before MakePool, since the pool looks for it while
  // waking.
  eng::Destroy(*game::ObjectPoolManager::instance);
  scene.FlushDestroyed();
  game::Pool& pool = MakePool({Entry(spark, 1)});
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "pool: no ObjectPoolManager to register \"Effects\" with"));
  EXPECT_NE(pool.Spawn("Spark", {}, 0), nullptr);
}

// The authored keys, through the real loader.
TEST_F(PoolTest, PoolLoadsFromATemplateWithItsAuthoredKeys) {
  game::RegisterObjectFxComponents(eng::ComponentRegistry::Global());
  std::string folder = (std::filesystem::temp_directory_path() / "grapple-pool-XXXXXX").string();
  // mkdtemp replaces the six X characters in place, so it needs the string's own writable buffer,
  // and folder then holds the real path.
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  std::filesystem::create_directories(folder + "/Prefabs");
  std::ofstream(folder + "/Prefabs/Spark.json") << R"({"name": "Spark"})";
  // The resource root is shared by the whole process, so the old one is kept and put back before
  // the assertions on the result, which could leave the test early.
  std::filesystem::path assets = eng::Resources::Root();
  eng::Resources::SetRoot(folder);

  auto scenery = eng::Template::Parse(R"({"name": "Fx", "children": [
      {"name": "Manager", "components": [{"component": "ObjectPoolManager"}]},
      {"name": "SparkPool", "components": [
        {"component": "Pool", "_PoolOptions": [{"template": "Prefabs/Spark", "count": 2}]}]}]})",
                                      "Fx.json");
  GameObject* root = eng::Instantiate(*scenery);
  eng::Resources::SetRoot(assets);
  // The two copies were made during Instantiate, so the spawn below can do without the files.
  std::filesystem::remove_all(folder);

  ASSERT_NE(root, nullptr);
  // The pool is registered under the object that carries it, SparkPool, and not under the root's
  // name, Fx.
  game::Pool* pool = game::ObjectPoolManager::instance->Find("SparkPool");
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->_poolOptions[0].inactive.size(), 2u);
  EXPECT_NE(pool->Spawn("Spark", {}, 0), nullptr);
}

TEST(RegisterObjectFxComponents, ListsTheFourTypesByName) {
  // A fresh registry instead of the global one, so its size counts only what this call registers.
  eng::ComponentRegistry registry;
  game::RegisterObjectFxComponents(registry);
  for (const char* name : {"HighlightObject", "SpriteOutline", "ObjectPoolManager", "Pool"})
    EXPECT_NE(registry.Find(name), nullptr) << name;
  // The loop finds the four expected names; the size rules out any further ones.
  EXPECT_EQ(registry.All().size(), 4u);
}

}  // namespace
