#pragma once
// The list's cells: a row of level buttons, and the closing cell after the last row.
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/ui/scroll_list.h"
#include "game/ui/level_select/list_data.h"

namespace game {

class LevelCellView;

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

// Holds the cross-promotion panel once that service exists; until then an empty closing cell.
class CrossAdsCellView final : public CellView {
 public:
  static void Describe(eng::Fields<CrossAdsCellView>& f);
};

}  // namespace game
