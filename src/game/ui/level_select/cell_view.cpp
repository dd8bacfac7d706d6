/*
 * Hands each cell the shared item list and its own index. A row turns that index into consecutive
 * level numbers for its buttons.
 */
#include "game/ui/level_select/cell_view.h"

#include "game/ui/cross_ads_event.h"
#include "game/ui/level_select/level_cell_view.h"

namespace game {

void CellView::SetData(const DataList& data, int startingIndex) {
  _data = data;
  _startingIndex = startingIndex;
}

void CellView::Describe(eng::Fields<CellView>& f) {
  f.Inherit<eng::ui::ScrollCellView>();
}

void LevelRowCellView::SetData(const DataList& data, int startingIndex) {
  CellView::SetData(data, startingIndex);
  // The row's width is the number of handles wired in, so it has to match ListLevel's
  // numberOfCellsPerRow. With 3, cell 2 numbers its buttons 7, 8 and 9; an empty handle still uses
  // up its number.
  const int perRow = static_cast<int>(rowCellViews.size());
  for (int i = 0; i < perRow; ++i)
    if (LevelCellView* button = rowCellViews[static_cast<size_t>(i)].Get())
      button->SetData(data, startingIndex * perRow + i + 1);
}

void LevelRowCellView::Describe(eng::Fields<LevelRowCellView>& f) {
  f.Inherit<CellView>().Field("rowCellViews", &LevelRowCellView::rowCellViews);
}

void CrossAdsCellView::Start() {
  if (CrossAdsEvent* panel = crossAds.Get()) panel->ShowCrossAds();
}

void CrossAdsCellView::Describe(eng::Fields<CrossAdsCellView>& f) {
  f.Inherit<CellView>().Field("crossAds", &CrossAdsCellView::crossAds);
}

}  // namespace game
