#pragma once
// The list's cells: a row of level buttons, and the closing cell after the last row.
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/ui/scroll_list.h"
#include "game/ui/level_select/list_data.h"

namespace game {

class LevelCellView;
class CrossAdsEvent;

class CellView : public eng::ui::ScrollCellView {
 public:
  // `startingIndex` is the cell's index in `data`.
  virtual void SetData(const DataList& data, int startingIndex);

  static void Describe(eng::Fields<CellView>& f);

 protected:
  DataList _data;
  int _startingIndex = 0;
};

class LevelRowCellView final : public CellView {
 public:
  std::vector<eng::Handle<LevelCellView>> rowCellViews;  // left to right

  // Row i shows levels i × (buttons per row) + 1 onwards.
  void SetData(const DataList& data, int startingIndex) override;

  static void Describe(eng::Fields<LevelRowCellView>& f);
};

// The closing cell: it shows the cross-promotion panel when it first starts.
class CrossAdsCellView final : public CellView {
 public:
  eng::Handle<CrossAdsEvent> crossAds;

  void Start() override;

  static void Describe(eng::Fields<CrossAdsCellView>& f);
};

}  // namespace game
