// A skeleton drawn in the UI: placed on its object's pivot at the UI's scale, and animated.
#include <map>

#include "engine/skeleton/skeleton_data.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/skeleton_graphic.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

using eng::Rgba8;

constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kGreen{0, 255, 0, 255};
constexpr Rgba8 kBlack{0, 0, 0, 255};

// A red unit square on the root, a green one on a bone two units right that "wave" lifts by
// one unit over a second.
constexpr std::string_view kLogo = R"({
  "bones": [{"name": "root"}, {"name": "hand", "parent": "root", "x": 2}],
  "slots": [{"name": "body", "bone": "root", "attachment": "body"}, {"name": "hand", "bone": "hand", "attachment": "hand"}],
  "skins": {"default": {"attachments": {"body": {"body": {"sprite": "red"}}, "hand": {"hand": {"sprite": "green"}}}}},
  "animations": {"wave": {"bones": {"hand": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 0, "y": 1}]}}}}
})";

std::shared_ptr<eng::Sprite> Solid(Rgba8 colour) {
  eng::Image image(100, 100);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) image.Set(x, y, colour);
  return eng::Sprite::FromImage(std::move(image), 100);  // one unit square
}

class SkeletonGraphicTest : public UiFixture {
 protected:
  void SetUp() override {
    auto data = eng::SkeletonData::Parse(kLogo, "logo");
    ASSERT_NE(data, nullptr);
    std::map<std::string, std::shared_ptr<eng::Sprite>> sprites{{"red", Solid(kRed)}, {"green", Solid(kGreen)}};
    data->LoadSprites([&](std::string_view name) { return sprites.at(std::string(name)); });
    eng::GameObject& canvas = MakeCanvas();
    // Made asleep, so the fields are set before it wakes, as a template does.
    eng::GameObject& go = scene.CreateGameObject("Logo", &canvas.transform(), false);
    logo = &go.AddComponent<eng::ui::SkeletonGraphic>();
    logo->skeletonData = data;
    scene.WakeTree(go);
  }
  Rgba8 At(int x, int y) {
    Frame();
    eng::Image screen = device->ReadPixels();
    return screen.At(x, screen.height - 1 - y);
  }
  eng::ui::SkeletonGraphic* logo = nullptr;
};

// A unit is 100 canvas units, 50 pixels on this screen; the pivot is the screen's centre.
TEST_F(SkeletonGraphicTest, DrawsOnItsPivotAtTheUiScale) {
  EXPECT_EQ(At(270, 480), kRed);
  EXPECT_EQ(At(270 + 100, 480), kGreen);
  EXPECT_EQ(At(270 + 60, 480), kBlack);
  logo->transform().SetLocalScale({2, 2, 1});
  EXPECT_EQ(At(270 + 200, 480), kGreen);
  logo->gameObject().AddComponent<eng::ui::CanvasGroup>().alpha = 0;
  EXPECT_EQ(At(270, 480), kBlack);
}

TEST_F(SkeletonGraphicTest, PlaysItsAnimations) {
  logo->AnimationState().SetAnimation(0, "wave", false);
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_EQ(At(270 + 100, 480 + 50), kGreen);
  EXPECT_EQ(At(270 + 100, 480), kBlack);
}

}  // namespace
}  // namespace ui_test
