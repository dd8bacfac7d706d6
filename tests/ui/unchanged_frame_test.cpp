// A frame in which nothing on an opaque full-screen UI changed is not drawn again; any change
// that shows, made through a setter or by writing a field, is drawn the next frame.
#include <functional>

#include "engine/render/texture.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

using eng::Color;
using eng::Rgba8;
using eng::Vector2;

constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

class UnchangedFrameTest : public UiFixture {
 protected:
  UnchangedFrameTest() {
    eng::GameObject& canvas = MakeCanvas();
    auto& background = MakeImage("Background", canvas, {}, {0, 0}, kGrey);
    background.rectTransform().SetAnchors({0, 0}, {1, 1});  // covers the screen: no camera is drawn
    group = &MakeRect("Group", canvas, {}, {400, 400}).AddComponent<eng::ui::CanvasGroup>();
    box = &MakeImage("Box", group->gameObject(), {0, 0}, {200, 100}, kRed);  // 100 × 50 pixels about (270, 480)
  }
  // Runs a frame as the program does, presenting it; true when it was drawn.
  bool Drawn() {
    uint64_t before = eng::DrawFrame();
    Frame();
    device->Present();
    return eng::DrawFrame() != before;
  }
  Rgba8 At(int x, int y) { return device->ReadPixels().At(x, device->height() - 1 - y); }

 public:  // the cases below change them
  eng::ui::CanvasGroup* group = nullptr;
  eng::ui::Image* box = nullptr;
};

TEST_F(UnchangedFrameTest, AnUnchangedFrameIsNotDrawnAndEveryKindOfChangeIs) {
  struct Case {
    const char* what;
    std::function<void(UnchangedFrameTest&)> change;
    Vector2 probe;  // engine pixels that show the change
    Rgba8 expected;
  };
  const Rgba8 red{255, 0, 0, 255}, blue{0, 0, 255, 255}, grey{128, 128, 128, 255};
  const Case cases[] = {
      {"colour field", [](auto& t) { t.box->color = kBlue; }, {270, 480}, blue},
      {"tint", [](auto& t) { t.box->SetTint(kBlue); }, {270, 480}, Rgba8{0, 0, 0, 255}},  // red × blue
      {"anchoredPosition field", [](auto& t) { t.box->rectTransform().anchoredPosition = {200, 0}; }, {360, 480}, red},
      {"size setter", [](auto& t) { t.box->rectTransform().SetSizeDelta({400, 100}); }, {360, 480}, red},
      {"transform moved", [](auto& t) { t.box->transform().SetLocalPosition({0, 100, 0}); }, {270, 530}, red},
      {"transform scaled", [](auto& t) { t.group->transform().SetLocalScale({0, 0, 1}); }, {270, 480}, grey},
      {"graphic disabled", [](auto& t) { t.box->SetEnabled(false); }, {270, 480}, grey},
      {"object hidden", [](auto& t) { t.box->gameObject().SetActive(false); }, {270, 480}, grey},
      {"group alpha", [](auto& t) { t.group->alpha = 0; }, {270, 480}, grey},
      {"object destroyed", [](auto& t) { eng::Destroy(t.box->gameObject()); }, {270, 480}, grey},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    box->color = kRed;
    box->SetTint({1, 1, 1, 1});
    ASSERT_TRUE(Drawn());
    ASSERT_FALSE(Drawn()) << "nothing changed";
    ASSERT_EQ(At(270, 480), red);
    eng::Handle<eng::GameObject> boxObject(&box->gameObject());
    c.change(*this);
    EXPECT_TRUE(Drawn());
    EXPECT_EQ(At(static_cast<int>(c.probe.x), static_cast<int>(c.probe.y)), c.expected);
    EXPECT_FALSE(Drawn()) << "drawn again with no further change";
    // Back to a fresh box for the next case.
    if (eng::GameObject* old = boxObject.Get()) eng::Destroy(*old);
    group->alpha = 1;
    group->transform().SetLocalScale({1, 1, 1});
    Frame();
    box = &MakeImage("Box", group->gameObject(), {0, 0}, {200, 100}, kRed);
  }
}

TEST_F(UnchangedFrameTest, TextAndNewObjectsShow) {
  ASSERT_TRUE(Drawn());
  ASSERT_FALSE(Drawn());
  auto& text = MakeRect("Label", group->gameObject(), {0, -150}, {400, 100}).AddComponent<eng::ui::Text>();
  text.color = kBlue;
  text.fontSize = 80;
  text.text = "I";
  EXPECT_TRUE(Drawn());
  Rgba8 before = At(270, 405);
  EXPECT_FALSE(Drawn());
  text.text = "";
  EXPECT_TRUE(Drawn());
  EXPECT_NE(At(270, 405), before);
}

TEST_F(UnchangedFrameTest, AScreenThatLostItsPictureOrItsCanvasIsDrawnAgain) {
  ASSERT_TRUE(Drawn());
  ASSERT_FALSE(Drawn());
  device->Invalidate();  // the window lost its picture
  EXPECT_TRUE(Drawn());
  EXPECT_FALSE(Drawn());
  group->transform().parent()->gameObject().SetActive(false);  // the only canvas: no overlay is left
  EXPECT_TRUE(Drawn());
  EXPECT_EQ(At(270, 480), (Rgba8{0, 0, 0, 255}));
}

}  // namespace
}  // namespace ui_test
