// The recycling list: views reused as cells scroll by, jumps, reloads.
#include "engine/core/log.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/scroll_rect.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

using eng::ui::ScrollCellView;
using eng::ui::ScrollList;

// 100 rows of 100 units; each view it hands out is named for its row.
class Rows : public eng::Component, public eng::ui::ScrollListDelegate {
 public:
  int count = 100;
  eng::Handle<ScrollCellView> rowTemplate;
  // Data indices in the order the list asked for them, repeats included; a test clears it to watch
  // a single step.
  std::vector<int> asked;

  int GetNumberOfCells(ScrollList&) override { return count; }
  float GetCellViewSize(ScrollList&, int) override { return 100; }
  ScrollCellView& GetCellView(ScrollList& list, int dataIndex, int) override {
    // The list hands out a view that may have shown another row before, so the name has to be set
    // again on each request. ExpectViewsInPlace relies on it to tell a stale view from a fresh
    // one.
    ScrollCellView& view = list.GetCellView(*rowTemplate);
    view.gameObject().SetName("Row " + std::to_string(dataIndex));
    asked.push_back(dataIndex);
    return view;
  }
};

// A view 300 units tall; rows 10 units apart, so row i starts 110 × i from the top.
constexpr const char* kLayout = R"({
  "name": "Canvas",
  "components": [{"component": "Canvas"}, {"component": "CanvasScaler"}],
  "children": [
    {"name": "RowTemplate", "active": false,
     "components": [{"component": "RectTransform"}, {"component": "Image"},
                    {"component": "ScrollCellView", "cellIdentifier": "Row"}]},
    {"name": "List",
     "components": [
       {"component": "RectTransform", "sizeDelta": [600, 300]},
       {"component": "Image"},
       {"component": "RectMask2D"},
       {"component": "ScrollRect", "content": {"ref": "List/Content", "component": "RectTransform"}},
       {"component": "ScrollList", "spacing": 10}
     ],
     "children": [{"name": "Content", "components": [{"component": "RectTransform"}]}]}
  ]
})";

class ScrollListTest : public UiFixture {
 protected:
  void SetUp() override {
    eng::GameObject* canvas = Load(kLayout);
    ASSERT_NE(canvas, nullptr);
    list = scene.Find("Canvas/List")->GetComponent<ScrollList>();
    content = &scene.Find("Canvas/List/Content")->transform();
    rows = &canvas->AddComponent<Rows>();
    rows->rowTemplate = scene.Find("Canvas/RowTemplate")->GetComponent<ScrollCellView>();
    // The delegate and its template must be in place before ReloadData, which asks the delegate
    // for the cells.
    list->SetDelegate(*rows);
    list->ReloadData();
    Frame();
  }
  // Every row in sight has a view at its place, and no other view is showing.
  void ExpectViewsInPlace() {
    int shown = 0;
    for (int i = 0; i < list->NumberOfCells(); ++i) {
      ScrollCellView* view = list->GetCellViewAtDataIndex(i);
      bool inSight = i >= list->StartDataIndex() && i <= list->EndDataIndex();
      // A failed assertion leaves only this helper; the calling test carries on.
      ASSERT_EQ(view != nullptr, inSight) << "row " << i;
      if (!view) continue;
      ++shown;
      EXPECT_EQ(view->gameObject().name(), "Row " + std::to_string(i));
      EXPECT_EQ(view->GetComponent<eng::ui::RectTransform>()->anchoredPosition.y, -110.0f * static_cast<float>(i));
      EXPECT_EQ(view->dataIndex(), i);
    }
    // Counts the children that are active, whatever row they belong to. This catches a view left
    // showing after its row went out of sight, which the lookup by index above would miss.
    int active = 0;
    for (eng::Transform* child : content->Children()) active += child->gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(active, shown);
  }

  ScrollList* list = nullptr;
  eng::Transform* content = nullptr;
  Rows* rows = nullptr;
};

TEST_F(ScrollListTest, ViewsAreReusedSoTheirNumberStaysBounded) {
  EXPECT_EQ(list->StartDataIndex(), 0);
  // Row 2 starts at 220 and row 3 at 330, below the 300 units in view.
  EXPECT_EQ(list->EndDataIndex(), 2);
  EXPECT_EQ(list->ScrollSize(), 100 * 100 + 99 * 10 - 300.0f);
  ExpectViewsInPlace();
  // Steps of 37 are shorter than a row, so no row is jumped over. The last step, 10656, shows down
  // to 10956 and so includes row 99, which starts at 10890.
  for (float p = 0; p <= list->ScrollSize(); p += 37) {
    list->SetScrollPosition(p);
    ExpectViewsInPlace();
    // A 300-unit view overlaps at most four rows of 110: never more views than that.
    EXPECT_LE(content->childCount(), 4);
  }
  for (int i = 0; i < 100; ++i) EXPECT_NE(std::find(rows->asked.begin(), rows->asked.end(), i), rows->asked.end());
}

TEST_F(ScrollListTest, DraggingTheListShowsTheRowsComingIntoSight) {
  std::vector<std::pair<int, int>> ranges;
  list->AddVisibleRangeListener(*rows, [&](int first, int last) { ranges.emplace_back(first, last); });
  Drag({270, 480}, {270, 580}, 4);  // 100 pixels up: 200 units
  // Ends the glide after the release, so the range last reported can be compared with the current
  // one.
  list->GetComponent<eng::ui::ScrollRect>()->StopMovement();
  Frame();
  ASSERT_FALSE(ranges.empty());
  EXPECT_EQ(ranges.back(), std::make_pair(list->StartDataIndex(), list->EndDataIndex()));
  // After 200 units row 0, which ends at 100, is out of sight, while row 1 ends at 210 and may
  // still show.
  EXPECT_GE(list->StartDataIndex(), 1);
  ExpectViewsInPlace();
}

struct JumpCase {
  int dataIndex;
  // Fractions from 0 at the top to 1 at the bottom: the first of the view's height, the second of
  // the cell's.
  float scrollerOffset, cellOffset;
  bool useSpacing;
  // Cell start + cellOffset × cell size - scrollerOffset × 300, kept within 0 to 10690. Row 5 with
  // both offsets 1 and spacing gives 655 - 300 = 355; row 99 likewise gives 10695 and is held at
  // 10690.
  float position;
};

class JumpToDataIndex : public ScrollListTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(JumpToDataIndex, PutsThePointOfTheCellAtThePointOfTheView) {
  const JumpCase& c = GetParam();
  // The jump takes effect at once: position and views are checked without running a frame.
  list->JumpToDataIndex(c.dataIndex, c.scrollerOffset, c.cellOffset, c.useSpacing);
  EXPECT_FLOAT_EQ(list->ScrollPosition(), c.position);
  ExpectViewsInPlace();
}

// Row 5 spans 550..650; with its spacing, 545..655.
INSTANTIATE_TEST_SUITE_P(Offsets, JumpToDataIndex,
                         ::testing::Values(JumpCase{5, 0, 0, false, 550}, JumpCase{5, 0, 0, true, 545},
                                           JumpCase{5, 0.5f, 0.5f, false, 450}, JumpCase{5, 0.5f, 0.5f, true, 450},
                                           JumpCase{5, 1, 1, false, 350}, JumpCase{5, 1, 1, true, 355},
                                           JumpCase{5, 0, 1, true, 655}, JumpCase{0, 0, 0, true, 0},
                                           JumpCase{0, 0.5f, 0.5f, true, 0}, JumpCase{98, 0.5f, 0.5f, true, 10680},
                                           JumpCase{99, 1, 1, true, 10690}, JumpCase{99, 0, 0, true, 10690}));

TEST_F(ScrollListTest, ReloadAsksAgainAndScrollsByTheFactor) {
  rows->asked.clear();
  list->ReloadData(1);
  EXPECT_EQ(list->ScrollPosition(), list->ScrollSize());
  EXPECT_EQ(list->EndDataIndex(), 99);
  // The list keeps its old number of cells until the next reload asks for it.
  rows->count = 10;
  list->ReloadData(0.5f);
  EXPECT_FLOAT_EQ(list->ScrollPosition(), (10 * 100 + 9 * 10 - 300) / 2.0f);
  // At the end rows 97 to 99 are in view, and at 395 of the shorter list rows 3 to 6, so both
  // reloads have to ask again to reach six.
  EXPECT_GE(rows->asked.size(), 6u);
  ExpectViewsInPlace();
}

TEST_F(ScrollListTest, WithoutADelegateItShowsNothing) {
  eng::LogCapture log;
  // `rows` must not be used after this, though the list still has the delegate it was given.
  eng::Destroy(*rows);
  Frame();
  list->ReloadData();
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, R"(ui: "Canvas/List": ScrollList has no delegate; it shows no cells)"));
  EXPECT_EQ(list->NumberOfCells(), 0);
  // With no cells there is no first row, and -1 stands for that.
  EXPECT_EQ(list->StartDataIndex(), -1);
  list->JumpToDataIndex(3);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, R"(ui: "Canvas/List": no cell 3 to jump to (it has 0))"));
  // Views made earlier may remain as children, but none of them may still be showing.
  for (eng::Transform* child : content->Children()) EXPECT_FALSE(child->gameObject().activeSelf());
}

}  // namespace
}  // namespace ui_test
