// What UI raycasts hit: order, and everything that lets the pointer through.
#include <functional>

#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

using eng::GameObject;
using eng::Vector2;
using eng::ui::UiEventSystem;

// Checks which objects a UI raycast returns at a screen point and in what order. The tests lay out
// overlapping images, run a frame so that the layout is current, and compare the names hit,
// topmost first. A parameterised test starts from a cover that takes the ray, applies one change
// to it or its group, and expects only the base beneath to remain. Points are in screen pixels,
// positions and sizes in canvas units of half a pixel.
class RaycastTest : public UiFixture {
 protected:
  std::vector<std::string> HitNames(Vector2 p) {
    std::vector<std::string> names;
    for (GameObject* go : UiEventSystem::RaycastAll(p)) names.push_back(go->name());
    return names;
  }
};

TEST_F(RaycastTest, TopmostFirstAcrossSiblingsChildrenAndCanvases) {
  GameObject& back = MakeCanvas("Back");
  GameObject& front = MakeCanvas("Front");
  back.GetComponent<eng::ui::Canvas>()->sortingOrder = 1;  // drawn last though made first
  GameObject& panel = MakeImage("Panel", front, {}, {600, 600}).gameObject();
  MakeImage("Icon", panel, {}, {100, 100});
  MakeImage("Cover", front, {}, {300, 300});
  MakeImage("Popup", back, {}, {200, 200});
  MakeImage("Corner", back, {400, 400}, {100, 100});
  Frame();

  // The canvas with the higher sortingOrder comes first, then the later sibling, then a child
  // ahead of its parent.
  EXPECT_EQ(HitNames({270, 480}), (std::vector<std::string>{"Popup", "Cover", "Icon", "Panel"}));
  // Panel ends 150 pixels from the centre, at (420, 630), while Corner covers x 445 to 495 and y
  // 655 to 705, so Corner alone is hit.
  EXPECT_EQ(HitNames({270 + 200, 480 + 200}), (std::vector<std::string>{"Corner"}));
  EXPECT_TRUE(HitNames({5, 5}).empty());
}

struct PassCase {
  // Also becomes the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  std::function<void(GameObject& group, eng::ui::Image& cover)> setup;
};

class RaycastPassesThrough : public RaycastTest, public ::testing::WithParamInterface<PassCase> {};

// A cover over a base: each case makes the cover (or the group holding it) let the ray through.
TEST_P(RaycastPassesThrough, ToWhatLiesBeneath) {
  GameObject& canvas = MakeCanvas();
  MakeImage("Base", canvas, {}, {600, 600});
  GameObject& group = MakeRect("Group", canvas, {}, {600, 600});
  eng::ui::Image& cover = MakeImage("Cover", group, {}, {300, 300});
  Frame();
  // Shows that the cover takes the ray before the change. Otherwise a cover that was never hit
  // would pass every case.
  ASSERT_EQ(HitNames({270, 480}).front(), "Cover");

  GetParam().setup(group, cover);
  Frame();
  // The whole list is compared, so the cover must be gone from the hits and not merely lower down.
  EXPECT_EQ(HitNames({270, 480}), (std::vector<std::string>{"Base"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastPassesThrough,
    ::testing::Values(
        PassCase{"GroupNotBlocking",
                 [](GameObject& g, eng::ui::Image&) { g.AddComponent<eng::ui::CanvasGroup>().blocksRaycasts = false; }},
        PassCase{"NotARaycastTarget", [](GameObject&, eng::ui::Image& c) { c.raycastTarget = false; }},
        PassCase{"InactiveObject", [](GameObject&, eng::ui::Image& c) { c.gameObject().SetActive(false); }},
        PassCase{"InactiveParent", [](GameObject& g, eng::ui::Image&) { g.SetActive(false); }},
        PassCase{"DisabledGraphic", [](GameObject&, eng::ui::Image& c) { c.SetEnabled(false); }},
        PassCase{"ScaledToNothing", [](GameObject&, eng::ui::Image& c) { c.transform().SetLocalScale({0, 0, 0}); }},
        PassCase{"OutsideItsMask",
                 [](GameObject& g, eng::ui::Image& c) {
                   // The group moves off to the right and clips; the cover stays over the point.
                   g.GetComponent<eng::ui::RectTransform>()->anchoredPosition = {700, 0};
                   // The group now spans 400 to 1000 units right of the centre. The cover, moved
                   // back by the same 700, still spans -150 to 150, so only the clip keeps the ray
                   // from it.
                   g.AddComponent<eng::ui::RectMask2D>();
                   c.rectTransform().anchoredPosition = {-700, 0};
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RaycastTest, AGroupThatStillBlocksKeepsItsChildrenHittable) {
  GameObject& canvas = MakeCanvas();
  MakeImage("Base", canvas, {}, {600, 600});
  GameObject& group = MakeRect("Group", canvas, {}, {600, 600});
  auto& g = group.AddComponent<eng::ui::CanvasGroup>();
  g.alpha = 0;  // invisible still takes the pointer: a fade cover blocks while it fades
  MakeImage("Cover", group, {}, {300, 300});
  Frame();
  EXPECT_EQ(HitNames({270, 480}).front(), "Cover");
}

TEST_F(RaycastTest, PointerOverUiFollowsThePointer) {
  MakeImage("Button", MakeCanvas(), {0, -800}, {300, 120});
  // The button covers x 195 to 345 and y 20 to 140 divided about its centre (270, 80), so this
  // point is its middle and (270, 480) is well clear of it.
  MoveTo({270, 80});
  EXPECT_TRUE(UiEventSystem::IsPointerOverUI());
  MoveTo({270, 480});
  EXPECT_FALSE(UiEventSystem::IsPointerOverUI());
}

}  // namespace
}  // namespace ui_test
