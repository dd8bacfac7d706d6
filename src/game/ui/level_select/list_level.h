#pragma once
// The level list: a recycling vertical list of rows of level buttons for levels 1 to 100, closed
// by a cross-promotion cell. It is built once at start and reloaded on every open, so each
// button shown takes its look from the progress stored at that moment.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/scroll_list.h"
#include "game/ui/level_select/list_data.h"

namespace eng {
class GameObject;
}  // namespace eng

namespace game {

class LevelRowCellView;
class CrossAdsCellView;

class ListLevel final : public eng::Component, public eng::ui::ScrollListDelegate {
 public:
  // Its Start builds the list before the UI controller's Start may open it.
  static constexpr int kExecutionOrder = -60;
  static constexpr float kCellViewSize = 182;  // canvas units along the list, every cell
  // A current row at least this many rows above the last one is centred; closer, the last row
  // sits at the bottom edge.
  static constexpr int kRowsToCentre = 3;

  // Set when it wakes, null once it is gone.
  static inline eng::Handle<ListLevel> instance;

  eng::Handle<eng::GameObject> container;  // the screen's root, shown by OnOpen
  DataList _data;                          // one RowData per row, then one FooterData
  eng::Handle<eng::ui::ScrollList> scroller;
  eng::Handle<LevelRowCellView> rowCellViewTemplate;
  eng::Handle<CrossAdsCellView> footerCellViewTemplate;
  eng::Vector3 originalScrollviewPos;  // the scroller's resting local position
  // Levels opened by video: the working copy of the stored list, written back on each unlock.
  std::vector<int> ListLevelUnlockByAds;
  int numberOfCellsPerRow = 3;

  // Every caller passes false for `firstOpen`.
  void OnOpen(bool scrollToFirst, bool firstOpen);
  void OnClose();
  // Opens level `id` by video: stored once, and the working copy follows the store.
  void UnlockLevelByAds(int id);
  void LoadData();
  int Rows() const;

  int GetNumberOfCells(eng::ui::ScrollList& list) override;
  float GetCellViewSize(eng::ui::ScrollList& list, int dataIndex) override;
  eng::ui::ScrollCellView& GetCellView(eng::ui::ScrollList& list, int dataIndex,
                                       int cellIndex) override;

  void OnClickBackToHome();
  void OnBeginDrag();
  void GetOriginalPos();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  static void Describe(eng::Fields<ListLevel>& f);

 private:
  void JumpToCurrent(bool scrollToFirst);
  void BackToHomeCovered();
};

}  // namespace game
