/*
 * Checks the onClick list of a Probe from JSON to calls and back to JSON. Each test builds the
 * same small tree, then either invokes the list and reads g_calls and pokes, or dumps the object
 * and compares the written list.
 */
#include <nlohmann/json.hpp>

#include "content_fixture.h"
#include "engine/content/dump.h"
#include "engine/content/instantiate.h"

namespace content_test {
namespace {

class ActionListTest : public ContentTest {
 protected:
  // Returns null when the text does not parse or the object cannot be built; the reasons are then
  // in Errors().
  eng::GameObject* Make(const std::string& json) {
    std::shared_ptr<eng::Template> t = eng::Template::Parse(json, "Screens/Home.json");
    return t ? eng::Instantiate(*t) : nullptr;
  }
};

// B is called before A although A is the first child, so list order cannot be mistaken for tree
// order. The null is an empty slot that Invoke passes over.
constexpr const char* kButtons = R"({"name": "Home",
  "components": [{"component": "Probe", "onClick": [
    {"ref": "B", "component": "Link", "method": "LinkObj"},
    null,
    {"ref": "A", "component": "Link", "method": "LinkObj"},
    {"ref": "A", "component": "Probe", "method": "Poke"}]}],
  "children": [{"name": "A", "components": [{"component": "Link"}, {"component": "Probe"}]},
               {"name": "B", "components": [{"component": "Link"}]}]})";

TEST_F(ActionListTest, InvokeCallsEachBoundMethodInListOrder) {
  eng::GameObject* home = Make(kButtons);
  ASSERT_NE(home, nullptr) << ::testing::PrintToString(Errors());
  // Building the tree ran the Awake hooks, which also write to g_calls.
  g_calls.clear();
  home->GetComponent<Probe>()->onClick.Invoke();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"B.Link.LinkObj", "A.Link.LinkObj"}));
  EXPECT_EQ(home->transform().Find("A")->gameObject().GetComponent<Probe>()->pokes, 1);
}

TEST_F(ActionListTest, DestroyedTargetsAreSkipped) {
  eng::GameObject* home = Make(kButtons);
  ASSERT_NE(home, nullptr);
  g_calls.clear();
  eng::Destroy(home->transform().Find("B")->gameObject());
  home->GetComponent<Probe>()->onClick.Invoke();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Link.LinkObj"})) << "marked for destruction counts as gone";
  // Now B is really deleted, not just marked. The log was not cleared in between, so A's call
  // appears twice.
  scene.FlushDestroyed();
  home->GetComponent<Probe>()->onClick.Invoke();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Link.LinkObj", "A.Link.LinkObj"}));
}

TEST_F(ActionListTest, WrittenAsTheAuthoredForm) {
  eng::GameObject* home = Make(kButtons);
  ASSERT_NE(home, nullptr);
  // Index 1 is the Probe, because the dump puts the Transform first. References come out as full
  // paths from the root, so the authored "B" is written as "Home/B".
  nlohmann::json written = eng::DumpObject(*home)["components"][1]["onClick"];
  EXPECT_EQ(written, nlohmann::json::parse(R"([
    {"ref": "Home/B", "component": "Link", "method": "LinkObj"},
    null,
    {"ref": "Home/A", "component": "Link", "method": "LinkObj"},
    {"ref": "Home/A", "component": "Probe", "method": "Poke"}])"));
}

}  // namespace
}  // namespace content_test
