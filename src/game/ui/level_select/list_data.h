#pragma once
// The items of the level list: one row of level buttons each, then the closing cell.
#include <memory>
#include <vector>

namespace game {

struct Data {
  virtual ~Data() = default;
};

struct RowData final : Data {
  int idRow = 0;  // 1-based
};

struct FooterData final : Data {};

using DataList = std::vector<std::shared_ptr<const Data>>;

}  // namespace game
