// The screens as drawn on a tall and a taller phone: every button lies on the screen, is large
// enough for a thumb and clear of the others, and the text is in the house sizes. Each case
// also leaves its picture in screens/<case>.png beside the test program, to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/ui/selectable.h"
#include "game/ui/popup/popup_steps.h"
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

// The result popups from 9:16 to 9:21: the white frame holds what the player saw of the finished
// level, nothing of the level shows outside it, no sky shows inside its bottom, and the card
// under it is of one piece.
class ResultPopupFrame : public ScreensLook {
 protected:
  // Over level 4 once everything has settled: the frame's and the card's rectangles in screen
  // pixels, the picture, and the picture with the level hidden.
  void Open(bool won) {
    game::SectionSettings::SetLastLevel(4);
    MakeScene();
    ui->home->OnClose();
    OpenOver(4, won ? static_cast<game::BaseScreen&>(*win) : *lose);
    Save(std::string(won ? "win" : "lose") + "-popup-frame");
    const std::string popup = won ? "WinPopup" : "LosePopup";
    frame = Find(popup + "/Container/Frame").GetComponent<eng::ui::RectTransform>()->ScreenRect();
    card = Find(popup + "/Container/Card").GetComponent<eng::ui::RectTransform>()->ScreenRect();
    shown = device->ReadPixels();
    gc->currentLevelObject->SetActive(false);
    Tick();
    bare = device->ReadPixels();
  }
  // Engine pixels (origin bottom-left) to the picture's rows.
  static eng::Rgba8 At(const eng::Image& image, int x, int y) {
    return image.At(x, image.height - 1 - y);
  }

  void Check(bool won) {
    Open(won);
    // The frame is the view's width and, below 1:2, the height of the shrunken level.
    const eng::Camera& camera = *eng::Camera::main();
    const float halfHeight = gc->levelParent->transform().lossyScale().y *
                             game::kFinishedLevelScale * camera.pixelHeight() / 2;
    const float centreY = camera.WorldToScreenPoint(game::kFinishedLevelPosition).y;
    EXPECT_NEAR(frame.min.y, centreY - halfHeight, 1);
    EXPECT_NEAR(frame.max().y, centreY + halfHeight, 1);
    EXPECT_NEAR(frame.size.x, GetParam().width * game::kFinishedLevelScale, 1);

    // Beyond the frame's white edge (10 canvas units each side of its line) the level changes
    // nothing; just inside its bottom, above the ribbon, the level's ground fills the row.
    const int edge = static_cast<int>(std::ceil(10 * Scale())) + 1;
    int outside = 0;
    for (int y = 0; y < GetParam().height; ++y)
      for (int x = 0; x < GetParam().width; ++x) {
        const bool nearFrame = x > frame.min.x - edge && x < frame.max().x + edge &&
                               y > frame.min.y - edge && y < frame.max().y + edge;
        if (!nearFrame && At(shown, x, y) != At(bare, x, y)) ++outside;
      }
    EXPECT_EQ(outside, 0) << "pixels of the level outside the frame";
    const int bottom = static_cast<int>(std::max(frame.min.y + edge, card.max().y + 95 * Scale()));
    const int from = static_cast<int>(frame.min.x) + edge;
    const int to = from + static_cast<int>(frame.size.x / 4);
    int ground = 0;
    for (int x = from; x < to; ++x) ground += At(shown, x, bottom) != At(bare, x, bottom);
    EXPECT_GT(ground, (to - from) / 2) << "the sky shows at the frame's bottom, row " << bottom;

    // A column near the card's left side, clear of the buttons, is one colour from the top
    // piece's rounding down to the bottom piece's.
    const int x = static_cast<int>(card.min.x + 20 * Scale());
    const eng::Rgba8 white = At(shown, x, static_cast<int>(card.center().y));
    for (int y = static_cast<int>(card.min.y + 30 * Scale()); y < card.max().y - 120 * Scale(); ++y)
      EXPECT_EQ(At(shown, x, y), white) << "a seam across the card at row " << y;
  }

  eng::ui::Rect frame, card;
  eng::Image shown, bare;
};

TEST_P(ResultPopupFrame, WinHoldsTheLevelAndNothingOfItShowsOutside) { Check(true); }
TEST_P(ResultPopupFrame, LoseHoldsTheLevelAndNothingOfItShowsOutside) { Check(false); }

INSTANTIATE_TEST_SUITE_P(Shapes, ResultPopupFrame,
                         ::testing::Values(Phone{"540x960", 540, 960}, Phone{"540x1170", 540, 1170},
                                           Phone{"540x1200", 540, 1200}, Phone{"540x1260", 540, 1260}),
                         [](const auto& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(Phones, ScreensLook,
                         ::testing::Values(Phone{"9x16", 1080, 1920}, Phone{"9x19_5", 1080, 2340}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
