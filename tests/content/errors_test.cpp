/*
 * Feeds faulty templates to the loader and checks the exact error texts and that nothing is left
 * behind. A table drives one parameterized test: each row is parsed, instantiated if parsing
 * succeeded, and its logged errors compared with the expected list. Two further tests cover what a
 * failed load must not touch, namely objects already waiting for deletion and the parent it was to
 * be built under.
 */
#include "content_fixture.h"
#include "engine/content/instantiate.h"

namespace content_test {
namespace {

// One row of the table: a short name for the case, the template text, and the error lines in the
// order they must be logged.
struct BadTemplate {
  const char* what;
  const char* json;
  std::vector<std::string> errors;
};

// GoogleTest finds this by argument-dependent lookup and uses it to name the row in its output;
// without it a failure would show the struct as raw bytes.
void PrintTo(const BadTemplate& c, std::ostream* os) { *os << c.what; }

class LoadErrors : public ContentTest, public ::testing::WithParamInterface<BadTemplate> {
 protected:
  void SetUp() override {
    // Has to run first, since it creates the folder that WriteAsset writes into.
    ContentTest::SetUp();
    WriteAsset("Prefabs/Hook", R"({"components": [{"component": "Link"}],
      "children": [{"name": "Pose", "components": [{"component": "Probe"}]}]})");
    // The two prefabs contain each other, so expanding either would never end without a cycle
    // check.
    WriteAsset("Prefabs/CycleA", R"({"children": [{"prefab": "Prefabs/CycleB"}]})");
    WriteAsset("Prefabs/CycleB", R"({"children": [{"prefab": "Prefabs/CycleA"}]})");
    WriteAsset("Prefabs/Broken", R"({"components": [{"component": "Link", "delayWin": "slow"}]})");
    WriteAsset("Prefabs/NotJson", "{");
    // 1e309 is above the largest double, about 1.8e308, so the failure comes while reading the
    // file and not when the value is put into a field.
    WriteAsset("Prefabs/Overflow", R"({"children": [{"transform": {"localScale": [1e309]}}]})");
  }
};

// Must stay above the table: within one source file, globals are initialized from top to bottom,
// and the rows build their texts from this string.
const std::string kAt = "content: Levels/Level3.json: ";

// The part after the file name is a JSON pointer to the faulty value. A slash inside a key is
// written as ~1, so the override key "Pose/Tip" appears as Pose~1Tip, and an empty key leaves two
// slashes in a row. Numbers fail at two levels: 1e39 fits a double but not a float, so the field
// reports a wrong type, while 1e999 fits neither and is reported as an overflow. Errors inside a
// prefab name that prefab's file, so the cycle is reported in CycleB, where the reference back to
// CycleA stands.
const BadTemplate kBadTemplates[] = {
    {"bad JSON", R"({"name": "x",})",
     {kAt + "parse error at line 1, column 14: syntax error while parsing object key - unexpected '}'; "
            "expected string literal"}},
    {"root not an object", "[1]", {kAt + "expected an object"}},
    {"unknown object key", R"({"colour": "red"})", {kAt + "/colour: unknown key"}},
    {"wrong type of name", R"({"name": 5})", {kAt + "/name: expected a string"}},
    {"wrong type of active", R"({"active": "yes"})", {kAt + "/active: expected bool"}},
    {"unknown layer", R"({"layer": "Lava"})", {kAt + "/layer: unknown layer \"Lava\""}},
    {"layer out of range", R"({"layer": 32})", {kAt + "/layer: expected a layer name or a number 0..31"}},
    {"bad transform value", R"({"transform": {"localPosition": "up"}})",
     {kAt + "/transform/localPosition: expected Vector3 as [x, y] or [x, y, z]"}},
    {"children not a list", R"({"children": {"name": "A"}})", {kAt + "/children: expected a list of objects"}},
    {"component without a type", R"({"components": [{"delayWin": 2}]})",
     {kAt + "/components/0: expected {\"component\": \"Type\", ...fields}"}},
    {"unknown component type", R"({"components": [{"component": "Lnk"}]})",
     {kAt + "/components/0/component: unknown component type \"Lnk\""}},
    {"unknown field", R"({"components": [{"component": "Link", "delayWn": 2}]})",
     {kAt + "/components/0/delayWn: unknown field"}},
    {"wrong value type, deep", R"({"children": [{}, {}, {"components": [{"component": "Link", "delayWin": "2"}]}]})",
     {kAt + "/children/2/components/0/delayWin: expected float"}},
    {"float beyond a float's range", R"({"components": [{"component": "Link", "delayWin": 1e39}]})",
     {kAt + "/components/0/delayWin: expected float"}},
    {"vector beyond a float's range", R"({"transform": {"localPosition": [0, -1e39]}})",
     {kAt + "/transform/localPosition: expected Vector3 as [x, y] or [x, y, z]"}},
    {"missing asset", R"({"components": [{"component": "Probe", "spawn": "Prefabs/Nope"}]})",
     {kAt + "/components/0/spawn: no Template named \"Prefabs/Nope\""}},
    {"every error is reported", R"({"tag": 5, "components": [{"component": "Link", "isWin": 1}]})",
     {kAt + "/tag: expected a string", kAt + "/components/0/isWin: expected bool"}},
    {"dangling object reference", R"({"components": [{"component": "Probe", "target": "Hint/Step9"}]})",
     {kAt + "/components/0/target: dangling reference \"Hint/Step9\": no such object"}},
    {"reference to a missing component",
     R"({"components": [{"component": "Probe", "peer": {"ref": "Hint", "component": "Probe"}}], "children": [{"name": "Hint"}]})",
     {kAt + "/components/0/peer: dangling reference \"Hint\": no Probe component there"}},
    {"reference to an object without the field's type",
     R"({"components": [{"component": "Probe", "peer": "Hint"}], "children": [{"name": "Hint", "components": [{"component": "Link"}]}]})",
     {kAt + "/components/0/peer: dangling reference \"Hint\": nothing of the field's type there"}},
    {"reference naming an unknown type", R"({"components": [{"component": "Probe", "peer": {"ref": "", "component": "Lnk"}}]})",
     {kAt + "/components/0/peer/component: unknown component type \"Lnk\""}},
    {"dangling reference inside a list", R"({"components": [{"component": "Probe", "objShows": ["", "Gone"]}]})",
     {kAt + "/components/0/objShows/1: dangling reference \"Gone\": no such object"}},
    {"references wait for a clean build", R"({"components": [{"component": "Probe", "target": "Gone", "count": "x"}]})",
     {kAt + "/components/0/count: expected int"}},
    {"missing prefab", R"({"children": [{"prefab": "Prefabs/Nope"}]})",
     {kAt + "/children/0/prefab: no template \"Prefabs/Nope\""}},
    {"prefab cycle", R"({"children": [{"prefab": "Prefabs/CycleA"}]})",
     {"content: Prefabs/CycleB.json: /children/0/prefab: prefab cycle: Prefabs/CycleA -> Prefabs/CycleB -> Prefabs/CycleA"}},
    {"error inside a prefab names the prefab's file", R"({"children": [{"prefab": "Prefabs/Broken"}]})",
     {"content: Prefabs/Broken.json: /components/0/delayWin: expected float"}},
    {"unreadable prefab", R"({"children": [{"prefab": "Prefabs/NotJson"}]})",
     {"content: Prefabs/NotJson.json: parse error at line 1, column 2: syntax error while parsing object key - "
      "unexpected end of input; expected string literal",
      kAt + "/children/0/prefab: template \"Prefabs/NotJson\" cannot be read"}},
    {"number beyond a double's range", R"({"transform": {"localPosition": [-1.4, -3.24e400]}})",
     {kAt + "/transform/localPosition/1: number overflow parsing '-3.24e400'"}},
    {"number beyond a double's range, deep",
     R"({"children": [{}, {"components": [{"component": "Link", "isWin": true, "delayWin": -1e999}]}]})",
     {kAt + "/children/1/components/0/delayWin: number overflow parsing '-1e999'"}},
    {"number beyond a double's range in a prefab", R"({"children": [{"prefab": "Prefabs/Overflow"}]})",
     {"content: Prefabs/Overflow.json: /children/0/transform/localScale/0: number overflow parsing '1e309'",
      kAt + "/children/0/prefab: template \"Prefabs/Overflow\" cannot be read"}},
    {"overrides without a prefab", R"({"overrides": {}})", {kAt + "/overrides: unknown key"}},
    {"override of a missing object", R"({"children": [{"prefab": "Prefabs/Hook", "overrides": {"Pose/Tip": {"active": false}}}]})",
     {kAt + "/children/0/overrides/Pose~1Tip: no object \"Pose/Tip\" in Prefabs/Hook"}},
    {"override of a missing component", R"({"children": [{"prefab": "Prefabs/Hook", "overrides": {"Pose": {"Link": {"isWin": true}}}}]})",
     {kAt + "/children/0/overrides/Pose/Link: no Link component on \"Pose\""}},
    {"override naming an unknown type", R"({"children": [{"prefab": "Prefabs/Hook", "overrides": {"": {"Lnk": {}}}}]})",
     {kAt + "/children/0/overrides//Lnk: unknown component type \"Lnk\""}},
    {"override of an unknown field", R"({"children": [{"prefab": "Prefabs/Hook", "overrides": {"Pose": {"Probe": {"lable": "x"}}}}]})",
     {kAt + "/children/0/overrides/Pose/Probe/lable: unknown field"}},
    {"action with an unknown method",
     R"({"components": [{"component": "Link"}, {"component": "Probe", "onClick": [{"ref": "", "component": "Link", "method": "Jump"}]}]})",
     {kAt + "/components/1/onClick/0/method: Link has no method \"Jump\""}},
    {"action naming an unknown type",
     R"({"components": [{"component": "Probe", "onClick": [{"ref": "", "component": "Lnk", "method": "Jump"}]}]})",
     {kAt + "/components/0/onClick/0/component: unknown component type \"Lnk\""}},
    {"malformed action", R"({"components": [{"component": "Probe", "onClick": [{"ref": ""}]}]})",
     {kAt + "/components/0/onClick/0: expected an action as {\"ref\": \"Path\", \"component\": \"Type\", \"method\": \"Name\"}"}},
    {"action on a missing component",
     R"({"components": [{"component": "Probe", "onClick": [{"ref": "", "component": "Link", "method": "LinkObj"}]}]})",
     {kAt + "/components/0/onClick/0: dangling reference \"\": no Link component there"}},
};

TEST_P(LoadErrors, LogsEachErrorWithFileAndPathAndLeavesNothing) {
  const BadTemplate& c = GetParam();
  // Some rows already fail here and give no template; for those only the logged errors count. The
  // others parse, and the fault has to surface in Instantiate, which then returns null.
  if (std::shared_ptr<eng::Template> t = eng::Template::Parse(c.json, "Levels/Level3.json")) {
    EXPECT_EQ(eng::Instantiate(*t), nullptr);
  }
  // Compares the complete list, so an extra, missing or reordered error fails the row. This is how
  // the row with both a bad count and a dangling target shows that references are not looked up
  // until the rest has built without errors: only the count is expected.
  EXPECT_EQ(Errors(), c.errors);
  EXPECT_TRUE(scene.Roots().empty());
  // Holds for sound components too: in some rows a valid Link stands beside the faulty Probe, and
  // its Awake must not run either.
  EXPECT_TRUE(g_calls.empty()) << "no hook may run on a failed load";
}

// Turns each row into a test of its own, so one failing row does not hide the others.
INSTANTIATE_TEST_SUITE_P(Table, LoadErrors, ::testing::ValuesIn(kBadTemplates));

TEST_F(ContentTest, FailedLoadLeavesOtherPendingDestroysForTheEndOfTheFrame) {
  eng::GameObject& old = scene.CreateGameObject("OldLevel");
  // Taken before Destroy, so it can show when the object is really deleted: it stays set while the
  // object is only marked and becomes empty after the flush.
  eng::Handle<eng::GameObject> oldHandle(&old);
  eng::Destroy(old);
  // An unknown component type is noticed only when the object is built, so the template itself
  // parses and the failure happens inside Instantiate.
  auto bad = eng::Template::Parse(R"({"components": [{"component": "Lnk"}]})", "Levels/Level3.json");
  ASSERT_TRUE(bad);
  EXPECT_EQ(eng::Instantiate(*bad), nullptr);
  EXPECT_TRUE(oldHandle) << "deleting happens at the frame's end, even when a load fails meanwhile";
  // The flush must now remove OldLevel, and the failed load must have left no root of its own.
  scene.FlushDestroyed();
  EXPECT_FALSE(oldHandle);
  EXPECT_TRUE(scene.Roots().empty());
}

TEST_F(ContentTest, FailedLoadUnderAParentLeavesTheParentAsItWas) {
  eng::GameObject& parent = scene.CreateGameObject("LevelParent");
  // The first child is sound and the second names a prefab that does not exist, so whatever was
  // already built for A has to be taken back when the load fails.
  auto bad = eng::Template::Parse(R"({"children": [{"name": "A"}, {"prefab": "Prefabs/Nope"}]})", "Levels/Level3.json");
  EXPECT_EQ(eng::Instantiate(*bad, &parent.transform()), nullptr);
  EXPECT_EQ(parent.transform().childCount(), 0);
  // The one root left is LevelParent; a half-built object detached from it would show up here as a
  // second.
  ASSERT_EQ(scene.Roots().size(), 1u);
  scene.Tick(0.1f);  // no stale entries left in the update lists
}

}  // namespace
}  // namespace content_test
