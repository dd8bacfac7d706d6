// The screens as drawn on a tall and a taller phone: every button lies on the screen, is large
// enough for a thumb and clear of the others, and the text is in the house sizes. Each case
// also leaves its picture in screens/<case>.png beside the test program, to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/ui/selectable.h"
#include "ui_screens/screens_fixture.h"

namespace {

struct Phone {
  const char* name;
  int width, height;
};

constexpr float kMinTouch = 120;  // canvas units

class ScreensLook : public screens_test::ScreensFixture,
                    public ::testing::WithParamInterface<Phone> {
 protected:
  ScreensLook()
      : ScreensFixture(eng::RenderDevice::CreateHeadless(GetParam().width, GetParam().height)) {}

  float Scale() const { return root->scene().FindObjectOfType<eng::ui::Canvas>()->scaleFactor(); }
  eng::ui::Rect CanvasRect(const eng::GameObject& go) const {
    eng::ui::Rect r = go.GetComponent<eng::ui::RectTransform>()->ScreenRect();
    return {r.min / Scale(), r.size / Scale()};
  }

  // The buttons under `screen`, checked against the screen and each other. Of the buttons in the
  // scroll view `view`, only those wholly inside it: the others are scrolled partly out of sight.
  void ExpectButtonsFit(const eng::GameObject& screen,
                        const eng::GameObject* view = nullptr) const {
    const eng::ui::Rect canvas{
        {0, 0},
        eng::Vector2{static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)} /
            Scale()};
    std::vector<std::pair<std::string, eng::ui::Rect>> seen;
    for (eng::ui::Button* button : screen.GetComponentsInChildren<eng::ui::Button>()) {
      const std::string name = button->transform().Path();
      const eng::ui::Rect r = CanvasRect(button->gameObject());
      const bool scrolled = view && button->transform().IsChildOf(view->transform());
      if (scrolled && !(CanvasRect(*view).Contains(r.min) && CanvasRect(*view).Contains(r.max())))
        continue;
      EXPECT_GE(r.size.x, kMinTouch) << name;
      EXPECT_GE(r.size.y, kMinTouch) << name;
      EXPECT_TRUE(canvas.Contains(r.min) && canvas.Contains(r.max()))
          << name << " runs off the screen";
      for (const auto& [other, o] : seen) {
        const bool apart = r.max().x <= o.min.x || o.max().x <= r.min.x || r.max().y <= o.min.y ||
                           o.max().y <= r.min.y;
        EXPECT_TRUE(apart) << name << " overlaps " << other;
      }
      seen.emplace_back(name, r);
    }
    EXPECT_FALSE(seen.empty());
  }
  void ExpectTextSizes(const eng::GameObject& screen) const {
    for (const eng::ui::Text* t : screen.GetComponentsInChildren<eng::ui::Text>()) {
      EXPECT_GE(t->fontSize, 48) << t->transform().Path();
      EXPECT_LE(t->fontSize, 96) << t->transform().Path();
      EXPECT_EQ(t->font, "DejaVu Sans");
      EXPECT_TRUE(t->bold);
    }
  }
  // The popup as it stands once its buttons have grown in, over level `id`.
  void OpenOver(int id, game::BaseScreen& popup) {
    gc->LoadLevel(id, false);
    Tick();
    ui->gamePlay->OnClose();
    popup.OnOpen();
    Step(1.2f);
  }
  void Save(const std::string& what) const {
    std::filesystem::create_directories("screens");
    EXPECT_TRUE(device->SavePng("screens/" + what + "-" + GetParam().name + ".png"));
  }
};

TEST_P(ScreensLook, LevelList) {
  game::SectionSettings::SetLastLevel(12);
  game::SectionSettings::SetListLevelUnlockByAds({15});
  MakeScene();
  ui->home->OnClose();
  gc->currentLevelID = 12;
  list->OnOpen(false, false);
  Tick();
  ExpectButtonsFit(*list->container, &list->scroller->gameObject());
  ExpectTextSizes(*list->container);
  Save("level-list");
  list->OnOpen(true, false);
  Tick();
  Save("level-list-top");
}

TEST_P(ScreensLook, WinPopup) {
  game::SectionSettings::SetLastLevel(4);
  MakeScene();
  ui->home->OnClose();
  OpenOver(4, *win);
  ExpectButtonsFit(win->gameObject());
  ExpectTextSizes(win->gameObject());
  Save("win-popup");
}

TEST_P(ScreensLook, LosePopup) {
  game::SectionSettings::SetLastLevel(7);
  MakeScene();
  ui->home->OnClose();
  OpenOver(7, *lose);
  ExpectButtonsFit(lose->gameObject());
  ExpectTextSizes(lose->gameObject());
  Save("lose-popup");
}

INSTANTIATE_TEST_SUITE_P(Phones, ScreensLook,
                         ::testing::Values(Phone{"9x16", 1080, 1920}, Phone{"9x19_5", 1080, 2340}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
