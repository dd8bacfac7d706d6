/*
 * Builds a three-level tree from a template and compares the whole scene dump with hand-written
 * JSON. The tree mixes named and numbered layers, an inactive middle object and a disabled
 * component, so own state and inherited state differ in the result.
 */
#include <nlohmann/json.hpp>

#include "content_fixture.h"
#include "engine/content/dump.h"
#include "engine/content/instantiate.h"
#include "engine/core/time.h"

namespace content_test {
namespace {

TEST_F(ContentTest, DumpShowsTreeFlagsWorldPositionsAndEveryField) {
  // The dump carries frame and time, which must both start at 0 to match.
  eng::Time::Reset();
  auto t = eng::Template::Parse(R"({"name": "Root", "layer": "Link", "transform": {"localPosition": [1, 2]},
    "children": [{"name": "Off", "active": false, "transform": {"localPosition": [0, 1]},
                  "children": [{"name": "Leaf", "layer": 3, "components": [{"component": "Link", "isWin": true, "enabled": false}]}]}]})",
                                "Levels/Test.json");
  ASSERT_NE(eng::Instantiate(*t), nullptr) << ::testing::PrintToString(Errors());
  // Only marked for destruction, not yet deleted, and already absent from the expected dump.
  eng::GameObject& gone = scene.CreateGameObject("Gone");
  eng::Destroy(gone);

  auto transform = [](std::string position) {
    return R"({"component": "Transform", "enabled": true, "localPosition": )" + position +
           R"(, "localRotation": 0, "localScale": [1, 1, 1]})";
  };
  // World positions add up along the tree: Root at [1, 2] and Off at local [0, 1] give [1, 3].
  // Leaf is active itself but not in the hierarchy, because Off is inactive. Its delayWin of 1 is
  // the default, written although the template never sets it.
  nlohmann::json expected = nlohmann::json::parse(R"({"frame": 0, "time": 0, "objects": [
    {"name": "Root", "path": "Root", "tag": "Untagged", "layer": "Link", "activeSelf": true,
     "activeInHierarchy": true, "position": [1, 2, 0], "components": [)" + transform("[1, 2, 0]") + R"(],
     "children": [
       {"name": "Off", "path": "Root/Off", "tag": "Untagged", "layer": "Default", "activeSelf": false,
        "activeInHierarchy": false, "position": [1, 3, 0], "components": [)" + transform("[0, 1, 0]") + R"(],
        "children": [
          {"name": "Leaf", "path": "Root/Off/Leaf", "tag": "Untagged", "layer": 3, "activeSelf": true,
           "activeInHierarchy": false, "position": [1, 3, 0],
           "components": [)" + transform("[0, 0, 0]") + R"(,
             {"component": "Link", "enabled": false, "delayWin": 1, "isWin": true}],
           "children": []}]}]}]})");
  // JSON objects compare without regard to key order, and 1 equals 1.0.
  EXPECT_EQ(eng::DumpScene(scene), expected) << eng::DumpScene(scene).dump(2);
}

}  // namespace
}  // namespace content_test
