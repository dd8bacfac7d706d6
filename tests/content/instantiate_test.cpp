/*
 * Builds object trees from JSON text or a named asset, or by cloning a live object, then checks
 * the fields, references, names and wake order that come out. Make parses the text and
 * instantiates it, and Child walks the result by path so that pointers can be compared with the
 * objects they should name. The wake tests read g_calls, the call log that the components write
 * to. Assets that a template names must be written before it is instantiated.
 */
#include <nlohmann/json.hpp>

#include "content_fixture.h"
#include "engine/content/dump.h"
#include "engine/content/instantiate.h"

namespace content_test {
namespace {

using eng::GameObject;

class InstantiateTest : public ContentTest {
 protected:
  // Gives null when the text does not parse, so a test checks the result before it dereferences
  // it. The second argument to Parse is the file name the template goes by, though no such file is
  // written. With a parent, the new root is hung under that transform.
  GameObject* Make(const std::string& json, eng::Transform* parent = nullptr) {
    std::shared_ptr<eng::Template> t = eng::Template::Parse(json, "Levels/Test.json");
    return t ? eng::Instantiate(*t, parent) : nullptr;
  }
  // The path leaves out the root's own name: "Child/Leaf" starts at a child of root.
  static GameObject& Child(GameObject& root, std::string_view path) {
    eng::Transform* t = root.transform().Find(path);
    EXPECT_NE(t, nullptr) << path;
    return t->gameObject();
  }
};

// One Probe carries a value of every kind the first test looks at, including references down, to a
// sibling component and to the root itself. The clone test reuses the text because the tree also
// has a disabled component, a grandchild and a numeric layer. Reference paths here start at Root.
constexpr const char* kEveryField = R"({
  "name": "Root", "tag": "Player", "layer": "Link",
  "transform": {"localPosition": [1, 2], "localRotation": 90, "localScale": [-1, 1, 0]},
  "components": [{
    "component": "Probe", "flag": true, "count": 7, "delayWin": 2.5, "label": "root",
    "offset": [1, 2, 3], "tint": "#ff000080", "mood": "Angry", "numbers": [4, 5],
    "target": "Child", "peer": {"ref": "Child", "component": "Probe"}, "objShows": ["Child", ""],
    "stats": {"hp": 9, "home": "Child/Leaf"}, "spawn": "Prefabs/Thing",
    "onClick": [{"ref": "Child", "component": "Probe", "method": "Poke"}]
  }],
  "children": [
    {"name": "Child", "layer": 9, "components": [{"component": "Probe", "label": "child", "enabled": false}],
     "children": [{"name": "Leaf"}]}
  ]
})";

TEST_F(InstantiateTest, EveryFieldKindIsReadFromTheTemplate) {
  // The spawn field names this asset, so it has to exist before Make runs.
  WriteAsset("Prefabs/Thing", R"({"name": "Thing"})");
  GameObject* root = Make(kEveryField);
  ASSERT_NE(root, nullptr) << ::testing::PrintToString(Errors());
  GameObject& child = Child(*root, "Child");
  Probe& p = *root->GetComponent<Probe>();
  Probe& c = *child.GetComponent<Probe>();

  EXPECT_EQ(root->tag(), "Player");
  // A layer may be given by name, as here, or by number, as for the child below.
  EXPECT_EQ(root->layer(), eng::LayerMask::NameToLayer("Link"));
  EXPECT_EQ(child.layer(), 9);
  // The template gives two numbers, and the missing z reads as 0.
  EXPECT_EQ(root->transform().localPosition(), eng::Vector3(1, 2, 0));
  EXPECT_EQ(root->transform().localRotation(), 90);
  EXPECT_EQ(root->transform().localScale(), eng::Vector3(-1, 1, 0));
  EXPECT_TRUE(p.flag);
  EXPECT_EQ(p.count, 7);
  EXPECT_EQ(p.delayWin, 2.5f);
  EXPECT_EQ(p.label, "root");
  EXPECT_EQ(p.offset, eng::Vector3(1, 2, 3));
  // The last two hex digits of "#ff000080" are alpha: 80 in hex is 128, hence 128 / 255.
  EXPECT_EQ(p.tint, (eng::Color{1, 0, 0, 128 / 255.0f}));
  EXPECT_EQ(p.mood, Mood::Angry);
  EXPECT_EQ(p.numbers, (std::vector<int>{4, 5}));
  EXPECT_EQ(p.target.Get(), &child);
  // This reference names an object and a component type, so it resolves to the component on Child
  // and not to Child itself.
  EXPECT_EQ(p.peer.Get(), &c);
  ASSERT_EQ(p.objShows.size(), 2u);
  EXPECT_EQ(p.objShows[0].Get(), &child);
  EXPECT_EQ(p.objShows[1].Get(), root) << "\"\" is the template's root";
  EXPECT_EQ(p.stats.hp, 9);
  EXPECT_EQ(p.stats.home.Get(), &Child(*root, "Child/Leaf"));
  ASSERT_TRUE(p.spawn);
  EXPECT_EQ(p.spawn->name(), "Prefabs/Thing");
  ASSERT_EQ(p.onClick.actions().size(), 1u);
  EXPECT_EQ(p.onClick.actions()[0].target.Get(), &c);
  EXPECT_FALSE(c.enabled());
  EXPECT_TRUE(Errors().empty());
}

TEST_F(InstantiateTest, CloneCopiesFieldsAndRemapsReferencesIntoTheCopy) {
  WriteAsset("Prefabs/Thing", R"({"name": "Thing"})");
  GameObject* root = Make(kEveryField);
  ASSERT_NE(root, nullptr);
  GameObject* clone = eng::Instantiate(*root);
  ASSERT_NE(clone, nullptr) << ::testing::PrintToString(Errors());
  ASSERT_NE(clone, root);

  // Equal dumps cannot show whether a reference points into the clone or back into the original,
  // because both trees give the same paths. The pointer comparisons below settle that.
  EXPECT_EQ(eng::DumpObject(*clone), eng::DumpObject(*root)) << "same names, so even paths agree";
  Probe& p = *clone->GetComponent<Probe>();
  GameObject& child = Child(*clone, "Child");
  EXPECT_EQ(p.target.Get(), &child);
  EXPECT_EQ(p.peer.Get(), child.GetComponent<Probe>());
  EXPECT_EQ(p.objShows[1].Get(), clone);
  EXPECT_EQ(p.stats.home.Get(), &Child(*clone, "Child/Leaf"));
  EXPECT_EQ(p.onClick.actions()[0].target.Get(), child.GetComponent<Probe>());
}

TEST_F(InstantiateTest, CloneKeepsReferencesOutsideTheOriginalAndTakesTheNewParent) {
  // Fx refers to Anchor, which lies outside it, and to Spark, which lies inside it. Cloning just
  // Fx therefore meets both cases. Although the Probe sits on Fx, its paths start at World, the
  // root of the text.
  GameObject* world = Make(R"({"name": "World", "children": [
    {"name": "Anchor"},
    {"name": "Fx", "active": false,
     "components": [{"component": "Probe", "target": "Anchor", "peer": {"ref": "Fx/Spark", "component": "Probe"}}],
     "children": [{"name": "Spark", "components": [{"component": "Probe"}]}]},
    {"name": "Pool"}
  ]})");
  ASSERT_NE(world, nullptr);
  GameObject& fx = Child(*world, "Fx");
  GameObject* copy = eng::Instantiate(fx, &Child(*world, "Pool").transform());
  ASSERT_NE(copy, nullptr) << ::testing::PrintToString(Errors());

  EXPECT_EQ(copy->transform().Path(), "World/Pool/Fx");
  EXPECT_FALSE(copy->activeSelf()) << "an inactive original gives an inactive copy";
  Probe& p = *copy->GetComponent<Probe>();
  // Anchor was not part of what was cloned, so the copy still points to the one original.
  EXPECT_EQ(p.target.Get(), &Child(*world, "Anchor"));
  // Spark was cloned along with Fx, so the reference moves to the new Spark under the copy.
  EXPECT_EQ(p.peer.Get(), Child(*copy, "Spark").GetComponent<Probe>());
}

TEST_F(InstantiateTest, ReferencesAreSetBeforeAnyAwakeAndNothingWakesEarly) {
  // The peer is made after the root's Probe, yet Awake already sees it filled in.
  GameObject* root = Make(R"({"name": "A", "components": [{"component": "Probe", "target": "B", "peer": "B"}],
    "children": [{"name": "B", "components": [{"component": "Probe", "label": "b"}, {"component": "Link"}]}]})");
  ASSERT_NE(root, nullptr);
  Probe& a = *root->GetComponent<Probe>();
  // Awake records what it saw, so this holds only if the target was set before the hook ran;
  // checking the field now would not prove that.
  EXPECT_TRUE(a.awokeWithTarget);
  EXPECT_EQ(a.peerLabelAtAwake, "b");
  // The parent wakes before its child, and components on one object wake in the order they are
  // listed.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Probe.Awake", "B.Probe.Awake", "B.Link.Awake"}));
}

TEST_F(InstantiateTest, UnderAnInactiveParentWakesOnActivation) {
  GameObject& holder = scene.CreateGameObject("Holder");
  // The holder must be inactive before Level is made under it; under an active parent, Link would
  // wake during Make and the log would not be empty below.
  holder.SetActive(false);
  GameObject* level = Make(R"({"name": "Level", "components": [{"component": "Link"}]})", &holder.transform());
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->transform().parent(), &holder.transform());
  EXPECT_TRUE(g_calls.empty());
  holder.SetActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"Level.Link.Awake"}));
}

TEST_F(InstantiateTest, ByResourceNameAndDefaultNames) {
  // Neither the root nor its child has a name here, which brings both default names into play.
  WriteAsset("Levels/Level7", R"({"children": [{"components": [{"component": "Link"}]}]})");
  GameObject* level = eng::Instantiate("Levels/Level7");
  ASSERT_NE(level, nullptr) << ::testing::PrintToString(Errors());
  EXPECT_EQ(level->name(), "Level7") << "a root is named after its file";
  EXPECT_EQ(level->transform().GetChild(0)->gameObject().name(), "GameObject");

  // A missing asset gives null and exactly one logged error, with the name as the caller wrote it.
  EXPECT_EQ(eng::Instantiate("Levels/Level101"), nullptr);
  EXPECT_EQ(Errors(), (std::vector<std::string>{"content: no template \"Levels/Level101\""}));
}

}  // namespace
}  // namespace content_test
