/*
 * Checks how prefab instances expand inside other templates: which value wins when several files
 * set a field, where reference paths start, and what an instance may add. SetUp writes two
 * prefabs, Hook and a Rope that holds a Hook, and most tests place them in a small level built by
 * Make. At and Get then look up objects and components by path from the level's root. Both prefabs
 * must be on disk before a level that names them is instantiated.
 */
#include "content_fixture.h"
#include "engine/content/instantiate.h"

namespace content_test {
namespace {

using eng::GameObject;

class PrefabTest : public ContentTest {
 protected:
  // The base SetUp comes first, since WriteAsset needs the asset folder it prepares.
  void SetUp() override {
    ContentTest::SetUp();
    // "" is the prefab's own root: references in a file start at that file's root.
    WriteAsset("Prefabs/Hook", R"({"name": "Hook", "components": [{"component": "Link"}],
      "children": [{"name": "Pose", "components": [{"component": "Probe", "label": "pose", "target": ""}]}]})");
    // Rope has no "name", so its instances are called Rope after the file. It reaches into its
    // Hook by the path Hook/Pose and already overrides two of Pose's fields, which lets a level
    // override one and leave the other.
    WriteAsset("Prefabs/Rope", R"({
      "components": [{"component": "Probe", "label": "rope", "peer": {"ref": "Hook/Pose", "component": "Probe"}}],
      "children": [{"prefab": "Prefabs/Hook", "overrides": {"Pose": {"Probe": {"label": "rope pose", "count": 5}}}}]})");
  }
  GameObject* Make(const std::string& json) {
    std::shared_ptr<eng::Template> t = eng::Template::Parse(json, "Levels/Test.json");
    return t ? eng::Instantiate(*t) : nullptr;
  }
  static GameObject& At(GameObject& root, std::string_view path) {
    eng::Transform* t = root.transform().Find(path);
    EXPECT_NE(t, nullptr) << path;
    return t->gameObject();
  }
  // Fails the test with the path in the message when the object has no T, which tells apart the
  // many lookups made in one test.
  template <class T>
  static T& Get(GameObject& root, std::string_view path) {
    T* c = At(root, path).GetComponent<T>();
    EXPECT_NE(c, nullptr) << path;
    return *c;
  }
};

TEST_F(PrefabTest, InstanceKeysAndOverridesChangeOnlyTheirInstance) {
  // Keys beside "prefab" change the instance's own root. Keys under "overrides" are paths from
  // that root, with "" for the root itself, and then name a component type and its fields.
  GameObject* level = Make(R"({"name": "Level", "children": [
    {"prefab": "Prefabs/Hook", "name": "Hook1", "tag": "Finish", "transform": {"localPosition": [3, 4]},
     "overrides": {"": {"Link": {"delayWin": 2, "isWin": true}}, "Pose": {"active": false, "transform": {"localScale": [2, 2]}}}},
    {"prefab": "Prefabs/Hook"}
  ]})");
  ASSERT_NE(level, nullptr) << ::testing::PrintToString(Errors());

  GameObject& hook1 = At(*level, "Hook1");
  EXPECT_EQ(hook1.tag(), "Finish");
  EXPECT_EQ(hook1.transform().localPosition(), eng::Vector3(3, 4, 0));
  EXPECT_EQ(Get<Link>(*level, "Hook1").delayWin, 2);
  EXPECT_TRUE(Get<Link>(*level, "Hook1").isWin);
  EXPECT_FALSE(At(*level, "Hook1/Pose").activeSelf());
  // Two numbers were given, so z is 0 here, just as for a position.
  EXPECT_EQ(At(*level, "Hook1/Pose").transform().localScale(), eng::Vector3(2, 2, 0));
  EXPECT_EQ(Get<Probe>(*level, "Hook1/Pose").label, "pose") << "fields not overridden keep the prefab's values";
  // The "" written in Hook's file means the root of this instance, even though that root has been
  // renamed to Hook1.
  EXPECT_EQ(Get<Probe>(*level, "Hook1/Pose").target.Get(), &hook1);

  // The second instance, named after the prefab, is untouched by the first one's overrides.
  EXPECT_EQ(Get<Link>(*level, "Hook").delayWin, 1);
  EXPECT_TRUE(At(*level, "Hook/Pose").activeSelf());
  // Each instance resolves the same "" to its own root, so the two Pose targets differ.
  EXPECT_EQ(Get<Probe>(*level, "Hook/Pose").target.Get(), &At(*level, "Hook"));
}

TEST_F(PrefabTest, NestedPrefabsTakeOverridesThroughInstancePathsAndTheOutermostWins) {
  // Pose's label is set three times: "pose" in Hook, "rope pose" in Rope and "level pose" here.
  // Its count is set by Rope alone, so the level's override must merge field by field and not
  // replace Rope's whole entry.
  GameObject* level = Make(R"({"name": "Level",
    "components": [{"component": "Probe", "target": "Rope/Hook/Pose", "peer": {"ref": "Rope", "component": "Probe"}}],
    "children": [{"prefab": "Prefabs/Rope", "overrides": {"Hook/Pose": {"Probe": {"label": "level pose"}}}}]})");
  ASSERT_NE(level, nullptr) << ::testing::PrintToString(Errors());

  Probe& pose = Get<Probe>(*level, "Rope/Hook/Pose");
  EXPECT_EQ(pose.label, "level pose") << "the level's override beats the rope's";
  EXPECT_EQ(pose.count, 5) << "the rope's override of another field still holds";
  // An override from an outer file does not move the starting point of references it leaves alone.
  EXPECT_EQ(pose.target.Get(), &At(*level, "Rope/Hook")) << "the hook's own reference, relative to the hook";
  EXPECT_EQ(Get<Probe>(*level, "Rope").peer.Get(), &pose) << "the rope's reference into its hook instance";
  Probe& top = *level->GetComponent<Probe>();
  EXPECT_EQ(top.target.Get(), &At(*level, "Rope/Hook/Pose"));
  EXPECT_EQ(top.peer.Get(), &Get<Probe>(*level, "Rope"));
}

TEST_F(PrefabTest, OverriddenListIsReplacedWholeWithReferencesFromTheOverridingFile) {
  // The override's list is longer, so reading both lists would leave the prefab's pending
  // reference pointing into freed memory (the sanitizer build sees it).
  WriteAsset("Prefabs/Shower", R"({"components": [{"component": "Probe", "objShows": ["A"]}],
    "children": [{"name": "A"}, {"name": "B"}]})");
  // Paths inside an override start at the root of the file that holds the override. That is why B
  // is written as "Shower/B" here, while the prefab itself would call it "B", and why the list can
  // name Mine, which the prefab knows nothing of.
  GameObject* level = Make(R"({"name": "Level", "children": [{"name": "Mine"},
    {"prefab": "Prefabs/Shower", "overrides": {"": {"Probe": {"objShows": ["Shower/B", "Mine", "Shower/B"]}}}}]})");
  ASSERT_NE(level, nullptr) << ::testing::PrintToString(Errors());

  const auto& shows = Get<Probe>(*level, "Shower").objShows;
  // Three and not four: the prefab's single entry A is gone, not kept in front. A repeated entry
  // stays repeated.
  ASSERT_EQ(shows.size(), 3u);
  EXPECT_EQ(shows[0].Get(), &At(*level, "Shower/B"));
  EXPECT_EQ(shows[1].Get(), &At(*level, "Mine"));
  EXPECT_EQ(shows[2].Get(), &At(*level, "Shower/B"));
}

TEST_F(PrefabTest, InstanceMayAddComponentsAndChildren) {
  // The added Probe belongs to the level's text, so its target path starts at Level and passes
  // through Hook to reach the new child.
  GameObject* level = Make(R"({"name": "Level", "children": [{"prefab": "Prefabs/Hook",
    "components": [{"component": "Probe", "label": "added", "target": "Hook/Extra"}],
    "children": [{"name": "Extra", "components": [{"component": "Link", "isWin": true}]}]}]})");
  ASSERT_NE(level, nullptr) << ::testing::PrintToString(Errors());

  GameObject& hook = At(*level, "Hook");
  EXPECT_EQ(hook.GetComponent<Probe>()->label, "added");
  EXPECT_EQ(hook.GetComponent<Probe>()->target.Get(), &At(*level, "Hook/Extra"));
  // Pose from the prefab plus Extra from the level.
  ASSERT_EQ(hook.transform().childCount(), 2);
  EXPECT_EQ(hook.transform().GetChild(1)->gameObject().name(), "Extra") << "after the prefab's own children";
}

TEST_F(PrefabTest, TemplateRootMayItselfBeAPrefabInstance) {
  WriteAsset("Levels/Variant", R"({"prefab": "Prefabs/Hook", "overrides": {"": {"Link": {"isWin": true}}}})");
  GameObject* variant = eng::Instantiate("Levels/Variant");
  ASSERT_NE(variant, nullptr) << ::testing::PrintToString(Errors());
  // The name comes from the prefab, not from the file Variant, because Hook's own file sets one.
  EXPECT_EQ(variant->name(), "Hook");
  EXPECT_TRUE(variant->GetComponent<Link>()->isWin);
  // The prefab's "" and the variant's root are the same object here.
  EXPECT_EQ(Get<Probe>(*variant, "Pose").target.Get(), variant);
}

TEST_F(PrefabTest, AWakeSpansTheWholeInstanceAfterItsReferences) {
  GameObject* level = Make(R"({"name": "Level", "children": [{"prefab": "Prefabs/Rope"}]})");
  ASSERT_NE(level, nullptr);
  // Level has no components and so logs nothing. The rest wake from parent to child across both
  // prefab borders, Rope, then Hook, then Pose, in one pass.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"Rope.Probe.Awake", "Hook.Link.Awake", "Pose.Probe.Awake"}));
  EXPECT_EQ(Get<Probe>(*level, "Rope/Hook/Pose").awokeWithTarget, true);
}

}  // namespace
}  // namespace content_test
