#pragma once
// A recycling list on a scroll view: only the cells in sight have objects, and a cell that
// scrolls out of sight is kept and handed out again for the next cell of the same kind. A
// delegate answers how many cells there are, how long each is along the scroll axis, and which
// view shows each (usually GetCellView(template) filled with the cell's data).
//
// Layout along the axis, in canvas units from the content's start (top, or left):
//   paddingStart, cell 0, spacing, cell 1, ..., spacing, cell n-1, paddingEnd
// The scroll position is how far the content has moved from the start, 0 at the top (left).
// Cells stretch across the content's other axis.
#include <concepts>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/fields.h"
#include "engine/ui/listeners.h"
#include "engine/ui/rect_transform.h"

namespace eng::ui {

class ScrollList;
class ScrollRect;

// Base of the views a list shows its cells in.
class ScrollCellView : public Component {
 public:
  std::string cellIdentifier;  // views with the same identifier stand in for one another

  // The cell it shows; -1 while it waits for reuse.
  int dataIndex() const { return m_dataIndex; }
  int cellIndex() const { return m_cellIndex; }
  // Shows the data again (ScrollList::RefreshActiveCellViews).
  virtual void RefreshCellView() {}

  void Awake() override;

  static void Describe(Fields<ScrollCellView>& f);

 private:
  friend class ScrollList;
  int m_dataIndex = -1;
  int m_cellIndex = -1;
};

class ScrollListDelegate {
 public:
  virtual ~ScrollListDelegate() = default;
  virtual int GetNumberOfCells(ScrollList& list) = 0;
  // Length along the scroll axis, in canvas units.
  virtual float GetCellViewSize(ScrollList& list, int dataIndex) = 0;
  // The view for the cell, set up to show it. Without looping both indexes are the same.
  virtual ScrollCellView& GetCellView(ScrollList& list, int dataIndex, int cellIndex) = 0;
};

enum class ScrollDirection { Vertical, Horizontal };

// Sits beside a ScrollRect and lays out that scroll view's content.
class ScrollList final : public Component {
 public:
  ScrollDirection scrollDirection = ScrollDirection::Vertical;
  float spacing = 0;
  float paddingStart = 0;
  float paddingEnd = 0;

  // The component that answers for the cells; held by handle, so it may go first.
  template <class D>
    requires std::derived_from<D, Component> && std::derived_from<D, ScrollListDelegate>
  void SetDelegate(D& listDelegate) {
    m_delegate = static_cast<Component*>(&listDelegate);
  }

  // Asks the delegate again for every cell and scrolls to `scrollPositionFactor` (0 start,
  // 1 end) of ScrollSize.
  void ReloadData(float scrollPositionFactor = 0);
  // Scrolls at once so that the point `cellOffset` (0 its start, 1 its end) along the cell lies
  // at `scrollerOffset` (0 start, 1 end) of the viewport, within the scroll range. With
  // `useSpacing` the cell counts half the spacing on either side (none before the first cell or
  // after the last), so neighbouring cells' spans meet.
  void JumpToDataIndex(int dataIndex, float scrollerOffset = 0, float cellOffset = 0, bool useSpacing = true);
  // A view of the template's kind: one waiting for reuse, else a new copy of the template made
  // under the content. Returned active.
  ScrollCellView& GetCellView(ScrollCellView& cellTemplate);
  // Calls RefreshCellView on every view in sight.
  void RefreshActiveCellViews();

  float ScrollPosition() const;
  void SetScrollPosition(float position);
  // The largest scroll position that keeps the content over the viewport (0 when it fits).
  float ScrollSize() const;
  // The viewport's length along the axis.
  float ScrollRectSize() const;
  int NumberOfCells() const { return static_cast<int>(m_sizes.size()); }
  // The first and last cell in sight; -1 when none is.
  int StartDataIndex() const { return m_first; }
  int EndDataIndex() const { return m_last; }
  // The view showing a cell, or null when it is out of sight.
  ScrollCellView* GetCellViewAtDataIndex(int dataIndex) const;
  // Called with the first and last cell in sight whenever they change.
  void AddVisibleRangeListener(Object& owner, std::function<void(int first, int last)> listener);

  void Awake() override;

  static void Describe(Fields<ScrollList>& f);

 private:
  struct Shown {
    int index;
    Handle<ScrollCellView> view;
  };
  ScrollRect* Scroll() const;
  RectTransform* Content() const;
  ScrollListDelegate* Delegate() const;
  float ContentLength() const;
  float CellStart(int index) const { return m_starts[static_cast<size_t>(index)]; }
  // Shows the cells in sight, recycling the rest.
  void Refresh();
  void Recycle(ScrollCellView& view);
  void RecycleAll();
  void Place(ScrollCellView& view, int index);

  Handle<Component> m_delegate;
  std::vector<float> m_sizes;
  std::vector<float> m_starts;
  std::vector<Shown> m_shown;                   // in index order
  std::vector<Handle<ScrollCellView>> m_pool;   // inactive, waiting for reuse
  int m_first = -1, m_last = -1;
  Listeners<int, int> m_rangeChanged;
};

}  // namespace eng::ui

template <>
struct eng::EnumMembers<eng::ui::ScrollDirection> {
  static constexpr std::pair<eng::ui::ScrollDirection, std::string_view> kList[] = {
      {eng::ui::ScrollDirection::Vertical, "Vertical"}, {eng::ui::ScrollDirection::Horizontal, "Horizontal"}};
};
