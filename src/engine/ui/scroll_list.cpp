/*
 * Shows a long list with views for only the cells in sight. ReloadData asks the delegate for the
 * count and sizes and turns them into start offsets; Refresh compares those with the scroll
 * position, recycles views that left and asks the delegate for those that came in. The delegate
 * can answer through GetCellView, which draws on the pool that Recycle fills. Scrolling, jumping
 * and reloading all end in Refresh, so ReloadData has to run before any cell can show.
 */
#include "engine/ui/scroll_list.h"

#include <algorithm>
#include <cmath>

#include "engine/content/instantiate.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/scroll_rect.h"

namespace eng::ui {

void ScrollCellView::Awake() { RectTransform::Require(gameObject()); }

void ScrollCellView::Describe(Fields<ScrollCellView>& f) { f.Field("cellIdentifier", &ScrollCellView::cellIdentifier); }

ScrollRect* ScrollList::Scroll() const { return GetComponent<ScrollRect>(); }

RectTransform* ScrollList::Content() const {
  ScrollRect* s = Scroll();
  return s ? s->content.Get() : nullptr;
}

// The handle holds a plain Component, so the delegate interface is reached by a cross-cast.
// Callers get null once the delegate is gone and must check for it.
ScrollListDelegate* ScrollList::Delegate() const {
  Component* c = m_delegate.Get();
  return c && !c->IsDestroyed() ? dynamic_cast<ScrollListDelegate*>(c) : nullptr;
}

// Three cells of 100 with spacing 10 and padding 5 at both ends give 5 + 300 + 20 + 5 = 330;
// spacing counts only between cells.
float ScrollList::ContentLength() const {
  float length = paddingStart + paddingEnd;
  for (float s : m_sizes) length += s;
  if (m_sizes.size() > 1) length += spacing * static_cast<float>(m_sizes.size() - 1);
  return length;
}

float ScrollList::ScrollRectSize() const {
  ScrollRect* s = Scroll();
  if (!s) return 0;
  Vector2 size = s->viewRect().rect().size;
  return scrollDirection == ScrollDirection::Vertical ? size.y : size.x;
}

float ScrollList::ScrollSize() const { return std::max(0.0f, ContentLength() - ScrollRectSize()); }

float ScrollList::ScrollPosition() const {
  RectTransform* c = Content();
  if (!c) return 0;
  // Scrolling forward moves the content up (+y) in a vertical list but left (-x) in a horizontal
  // one, hence the sign.
  return scrollDirection == ScrollDirection::Vertical ? c->anchoredPosition.y : -c->anchoredPosition.x;
}

void ScrollList::SetScrollPosition(float position) {
  if (RectTransform* c = Content()) {
    Vector2 at = c->anchoredPosition;
    if (scrollDirection == ScrollDirection::Vertical) at.y = position;
    else at.x = -position;
    c->SetAnchoredPosition(at);
    Scroll()->StopMovement();
  }
  // Refreshes directly, so the cells in sight are right as soon as this returns.
  Refresh();
}

void ScrollList::ReloadData(float scrollPositionFactor) {
  // Views go back to the pool first because Refresh leaves a cell that is already shown alone;
  // this way each one is asked for again with the new data.
  RecycleAll();
  m_sizes.clear();
  m_starts.clear();
  std::string where = "ui: \"" + transform().Path() + "\": ";
  if (ScrollListDelegate* d = Delegate()) {
    int count = d->GetNumberOfCells(*this);
    if (count < 0) Log::Error(where + "the delegate gave " + std::to_string(count) + " cells; showing none");
    bool reported = false;
    for (int i = 0; i < count; ++i) {
      float size = d->GetCellViewSize(*this, i);
      // Written as a negated test so that NaN fails it too. A negative size could put the starts
      // out of order, and Refresh searches them by halving.
      if (!(size >= 0 && std::isfinite(size))) {
        if (!reported) Log::Error(where + "cell " + std::to_string(i) + " has size " + std::to_string(size) + "; using 0");
        reported = true;
        size = 0;
      }
      m_sizes.push_back(size);
    }
  } else {
    Log::Error(where + "ScrollList has no delegate; it shows no cells");
  }
  // Padding 5, sizes 100 and 50 and spacing 10 give the starts 5 and 115.
  float start = paddingStart;
  for (float size : m_sizes) {
    m_starts.push_back(start);
    start += size + spacing;
  }
  RectTransform* c = Content();
  if (!c) {
    Log::Error(where + "ScrollList needs a ScrollRect with a content beside it");
    return;
  }
  // The content hangs from the viewport's start edge and stretches across it.
  if (scrollDirection == ScrollDirection::Vertical) {
    c->SetAnchors({0, 1}, {1, 1});
    c->SetPivot({0.5f, 1});
    c->SetSizeDelta({0, ContentLength()});
  } else {
    c->SetAnchors({0, 0}, {0, 1});
    c->SetPivot({0, 0.5f});
    c->SetSizeDelta({ContentLength(), 0});
  }
  // Comes after the content's anchors and size are set, and its Refresh creates the views.
  SetScrollPosition(math::Clamp01(scrollPositionFactor) * ScrollSize());
}

// With cells of 100, spacing 10, no padding and a viewport of 300, cell 5 spans 550 to 650, or 545
// to 655 with its half spacings. Both offsets at 0.5 give 545 + 55 - 150 = 450, which centres the
// cell if the scroll range reaches that far.
void ScrollList::JumpToDataIndex(int dataIndex, float scrollerOffset, float cellOffset, bool useSpacing) {
  int n = NumberOfCells();
  if (dataIndex < 0 || dataIndex >= n) {
    Log::Error("ui: \"" + transform().Path() + "\": no cell " + std::to_string(dataIndex) + " to jump to (it has " +
               std::to_string(n) + ")");
    return;
  }
  float start = CellStart(dataIndex), end = start + m_sizes[static_cast<size_t>(dataIndex)];
  if (useSpacing) {
    if (dataIndex > 0) start -= spacing / 2;
    if (dataIndex < n - 1) end += spacing / 2;
  }
  float position = start + cellOffset * (end - start) - scrollerOffset * ScrollRectSize();
  SetScrollPosition(std::clamp(position, 0.0f, ScrollSize()));
}

void ScrollList::Place(ScrollCellView& view, int index) {
  RectTransform& rt = RectTransform::Require(view.gameObject());
  rt.UpdateLayout();  // takes in any move made to it while it was away
  float size = m_sizes[static_cast<size_t>(index)], start = CellStart(index);
  // Hangs the view from the content's start edge, stretched across the other axis. Offsets down
  // the list are negative because y points up. The fields are written directly and one layout at
  // the end applies them together.
  if (scrollDirection == ScrollDirection::Vertical) {
    rt.anchorMin = {0, 1};
    rt.anchorMax = {1, 1};
    rt.pivot = {0.5f, 1};
    rt.sizeDelta = {0, size};
    rt.anchoredPosition = {0, -start};
  } else {
    rt.anchorMin = {0, 0};
    rt.anchorMax = {0, 1};
    rt.pivot = {0, 0.5f};
    rt.sizeDelta = {size, 0};
    rt.anchoredPosition = {start, 0};
  }
  rt.UpdateLayout();
}

// Leaves m_shown alone; the callers drop or rebuild that list themselves.
void ScrollList::Recycle(ScrollCellView& view) {
  view.m_dataIndex = view.m_cellIndex = -1;
  view.gameObject().SetActive(false);
  m_pool.push_back(&view);
}

void ScrollList::RecycleAll() {
  for (const Shown& s : m_shown)
    if (ScrollCellView* v = s.view.Get()) Recycle(*v);
  m_shown.clear();
}

void ScrollList::Refresh() {
  int n = NumberOfCells(), first = -1, last = -1;
  ScrollListDelegate* d = Delegate();
  if (n > 0 && Content() && d) {
    float from = ScrollPosition(), to = from + ScrollRectSize();
    // The first cell that ends after the view's start, the last that starts before its end.
    auto ends = [&](int i) { return CellStart(i) + m_sizes[static_cast<size_t>(i)]; };
    // With cells of 100 at 0, 110, 220 and 330 and a view from 100 to 300, cell 0 ends exactly at
    // 100 and is skipped, so first is 1; the first start not below 300 is cell 3, so last is 2.
    int lo = 0, hi = n;
    while (lo < hi) {
      int mid = (lo + hi) / 2;
      if (ends(mid) <= from) lo = mid + 1;
      else hi = mid;
    }
    first = lo;
    last = static_cast<int>(std::lower_bound(m_starts.begin(), m_starts.end(), to) - m_starts.begin()) - 1;
    // Happens when the view covers only padding or a gap between cells.
    if (first >= n || last < first) first = last = -1;
  }
  // Views out of sight are recycled before new cells are requested, so the same pass can reuse
  // them.
  std::vector<Shown> kept;
  for (const Shown& s : m_shown) {
    ScrollCellView* v = s.view.Get();
    if (!v || v->IsDestroyed()) continue;
    if (s.index >= first && s.index <= last) kept.push_back(s);
    else Recycle(*v);
  }
  m_shown = std::move(kept);
  for (int i = first; i >= 0 && i <= last; ++i) {
    if (GetCellViewAtDataIndex(i)) continue;
    ScrollCellView& view = d->GetCellView(*this, i, i);
    view.m_dataIndex = view.m_cellIndex = i;
    Place(view, i);
    m_shown.push_back({i, &view});
  }
  // Scrolling back appends lower indexes after higher ones, so the order is restored here.
  std::sort(m_shown.begin(), m_shown.end(), [](const Shown& a, const Shown& b) { return a.index < b.index; });
  if (first == m_first && last == m_last) return;
  // The range is stored before the listeners run, so one that reads StartDataIndex or EndDataIndex
  // gets the new values.
  m_first = first;
  m_last = last;
  m_rangeChanged.Invoke(first, last);
}

ScrollCellView& ScrollList::GetCellView(ScrollCellView& cellTemplate) {
  for (auto it = m_pool.begin(); it != m_pool.end();) {
    ScrollCellView* v = it->Get();
    if (!v || v->IsDestroyed()) {
      // Handles to destroyed views are dropped along the way, as the search meets them.
      it = m_pool.erase(it);
      continue;
    }
    if (v->cellIdentifier == cellTemplate.cellIdentifier) {
      m_pool.erase(it);
      v->gameObject().SetActive(true);
      return *v;
    }
    ++it;
  }
  RectTransform* c = Content();
  Transform& parent = c ? c->transform() : transform();
  GameObject* copy = Instantiate(cellTemplate.gameObject(), &parent);
  ScrollCellView* view = copy ? copy->GetComponent<ScrollCellView>() : nullptr;
  if (!view) {
    Log::Error("ui: \"" + transform().Path() + "\": cannot copy the cell template \"" + cellTemplate.transform().Path() +
               "\"; showing an empty cell");
    if (copy) Destroy(*copy);
    // The function returns a reference, so a failed copy still needs a view. It takes the
    // template's identifier and is later reused like any other of that kind.
    GameObject& empty = gameObject().scene().CreateGameObject(cellTemplate.gameObject().name(), &parent);
    view = &empty.AddComponent<ScrollCellView>();
    view->cellIdentifier = cellTemplate.cellIdentifier;
  }
  view->gameObject().SetActive(true);
  return *view;
}

ScrollCellView* ScrollList::GetCellViewAtDataIndex(int dataIndex) const {
  for (const Shown& s : m_shown)
    if (s.index == dataIndex) return s.view.Get();
  return nullptr;
}

void ScrollList::RefreshActiveCellViews() {
  // Walk rule: a snapshot; a refresh may scroll the list.
  for (const Shown& s : std::vector<Shown>(m_shown))
    if (ScrollCellView* v = s.view.Get()) v->RefreshCellView();
}

void ScrollList::AddVisibleRangeListener(Object& owner, std::function<void(int first, int last)> listener) {
  m_rangeChanged.Add(owner, std::move(listener));
}

void ScrollList::Awake() {
  ScrollRect* scroll = Scroll();
  if (!scroll) {
    Log::Error("ui: \"" + transform().Path() + "\": ScrollList needs a ScrollRect on the same object");
    return;
  }
  // The scroll view is limited to the list's axis here, once, so scrollDirection has to be set
  // before this runs. The listener is what makes cells follow the user's scrolling.
  scroll->horizontal = scrollDirection == ScrollDirection::Horizontal;
  scroll->vertical = scrollDirection == ScrollDirection::Vertical;
  scroll->AddValueChangedListener(*this, [this](Vector2) { Refresh(); });
}

void ScrollList::Describe(Fields<ScrollList>& f) {
  f.Field("scrollDirection", &ScrollList::scrollDirection)
      .Field("spacing", &ScrollList::spacing)
      .Field("paddingStart", &ScrollList::paddingStart)
      .Field("paddingEnd", &ScrollList::paddingEnd);
}

}  // namespace eng::ui
