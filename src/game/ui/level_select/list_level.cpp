/*
 * Feeds a recycling scroll list with its cells and opens and closes the level screen. Start makes
 * this object the scroller's delegate, reads the levels opened by video and builds _data; the
 * scroller then asks for the count, size and view of its cells. OnOpen reloads those cells without
 * rebuilding _data, then jumps to the current level's row. Level buttons reach this object through
 * the static instance, to look up or record video unlocks and to close the list.
 */
#include "game/ui/level_select/list_level.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/core/game_controller/game_controller.h"
#include "game/foundation/callback.h"
#include "game/settings/progress.h"
#include "game/settings/section_settings.h"
#include "game/sound/sound_manager.h"
#include "game/ui/game_play.h"
#include "game/ui/home.h"
#include "game/ui/level_select/cell_view.h"
#include "game/ui/ui_controller.h"

namespace game {

void ListLevel::Awake() {
  instance = this;
}

void ListLevel::OnDestroy() {
  // Cleared only while it still points here: if another list has woken since and taken the handle
  // over, destroying this one must not drop it.
  if (instance == eng::Handle<ListLevel>(this)) instance = nullptr;
}

void ListLevel::Start() {
  if (eng::ui::ScrollList* list = scroller.Get())
    list->SetDelegate(*this);
  else
    eng::Log::Error("ui: ListLevel has no scroller; the level list stays empty");
  // Read before LoadData, because the buttons filled by its reload search this list to tell an
  // opened level from a locked one.
  ListLevelUnlockByAds = SectionSettings::GetListLevelUnlockByAds();
  LoadData();
}

void ListLevel::UnlockLevelByAds(int id) {
  Progress::UnlockLevelByVideo(id);
  // Buttons already on screen are not redrawn here; they pick up the change at the next reload.
  ListLevelUnlockByAds = SectionSettings::GetListLevelUnlockByAds();
}

int ListLevel::Rows() const {
  // Guards the divisions below; LoadData reports the bad value, and the list then holds the
  // closing cell alone.
  if (numberOfCellsPerRow <= 0) return 0;
  const int total = SectionSettings::TotalLevel();
  // Rounded up, so a partly filled row counts: 100 levels at 3 a row give 33 + 1 = 34, while 99
  // give exactly 33.
  return total / numberOfCellsPerRow + (total % numberOfCellsPerRow != 0 ? 1 : 0);
}

void ListLevel::LoadData() {
  if (numberOfCellsPerRow <= 0)
    eng::Log::Error("ui: ListLevel numberOfCellsPerRow is " + std::to_string(numberOfCellsPerRow) +
                    "; the level list has no rows");
  // Emptied first, so a repeated call replaces the items instead of adding a second set.
  _data.clear();
  for (int row = 1; row <= Rows(); ++row) {
    auto item = std::make_shared<RowData>();
    item->idRow = row;
    _data.push_back(std::move(item));
  }
  // Added even with no rows, so the closing cell is the last index: 34 when there are 34 rows.
  _data.push_back(std::make_shared<FooterData>());
  if (eng::ui::ScrollList* list = scroller.Get()) list->ReloadData(0);
}

int ListLevel::GetNumberOfCells(eng::ui::ScrollList&) {
  // GetCellView dereferences both templates without a check, so a missing one has to end here with
  // a count of 0.
  if (!rowCellViewTemplate || !footerCellViewTemplate) {
    eng::Log::Error(
        "ui: ListLevel needs rowCellViewTemplate and footerCellViewTemplate; the level list stays "
        "empty");
    return 0;
  }
  return static_cast<int>(_data.size());
}

float ListLevel::GetCellViewSize(eng::ui::ScrollList&, int) {
  return kCellViewSize;
}

eng::ui::ScrollCellView& ListLevel::GetCellView(eng::ui::ScrollList& list, int, int cellIndex) {
  // The item's type picks the template: anything that is not RowData gets the closing cell.
  const bool row = dynamic_cast<const RowData*>(_data.at(static_cast<size_t>(cellIndex)).get());
  eng::ui::ScrollCellView& view =
      row ? list.GetCellView(*rowCellViewTemplate) : list.GetCellView(*footerCellViewTemplate);
  if (row) {
    // Object names count from 0 but levels from 1: cell 2 at 3 a row is named "Cell 6 to 8" and
    // shows levels 7 to 9.
    const int first = cellIndex * numberOfCellsPerRow;
    view.gameObject().SetName("Cell " + std::to_string(first) + " to " +
                              std::to_string(first + numberOfCellsPerRow - 1));
  } else {
    view.gameObject().SetName("[Cross Ads]");
  }
  // A copy that failed is a plain cell view: the list logged it and shows it empty.
  if (auto* cell = dynamic_cast<CellView*>(&view)) cell->SetData(_data, cellIndex);
  return view;
}

void ListLevel::OnOpen(bool scrollToFirst, bool) {
  if (eng::GameObject* root = container.Get()) {
    root->SetActive(true);
    root->transform().SetLocalPosition({0, 0, 0});
  }
  if (GameController* gc = GameController::instance.Get()) gc->LeavePlay();
  if (UIController* ui = UIController::instance.Get())
    if (GamePlay* bar = ui->gamePlay.Get()) bar->OnClose();
  eng::ui::ScrollList* list = scroller.Get();
  // JumpToCurrent dereferences the scroller unchecked, so a missing one must return before that
  // call.
  if (!list) return;
  list->transform().SetLocalPosition(originalScrollviewPos);
  // Every button in sight takes its look from the progress stored now.
  list->ReloadData(0);
  JumpToCurrent(scrollToFirst);
}

void ListLevel::JumpToCurrent(bool scrollToFirst) {
  eng::ui::ScrollList& list = *scroller;
  // Without a positive row width there are no level rows to aim at, and the divisions below would
  // fail for 0.
  if (scrollToFirst || numberOfCellsPerRow <= 0) {
    list.JumpToDataIndex(0, 0.5f, 0.5f, true);
    return;
  }
  const GameController* gc = GameController::instance.Get();
  // Aims at the controller's level, or at the highest one reached if there is no controller. The
  // clamp keeps it within the list and needs a total of at least 1.
  const int current =
      std::clamp(gc ? gc->currentLevelID : SectionSettings::LastLevel(), 1, SectionSettings::TotalLevel());
  // Both rows are 0-based data indexes: with 100 levels at 3 a row the last is 99 / 3 = 33, and
  // level 50 is in row 49 / 3 = 16.
  const int lastRow = (SectionSettings::TotalLevel() - 1) / numberOfCellsPerRow;
  const int currentRow = (current - 1) / numberOfCellsPerRow;
  // Level 50 is 17 rows above the last, so its row is centred. Level 94 is in row 31, only 2
  // above, so the list goes to its end instead.
  if (lastRow - currentRow >= kRowsToCentre)
    list.JumpToDataIndex(currentRow, 0.5f, 0.5f, true);
  else
    list.JumpToDataIndex(lastRow, 1, 1, true);
}

void ListLevel::OnClose() {
  if (eng::GameObject* root = container.Get()) root->SetActive(false);
}

void ListLevel::OnClickBackToHome() {
  if (UIController* ui = UIController::instance.Get())
    ui->StartFadeScreen(Callback<>::Bind(this, &ListLevel::BackToHomeCovered));
}

// Runs from the fade's callback, so the list and the home screen change places there and not at
// the click.
void ListLevel::BackToHomeCovered() {
  OnClose();
  if (UIController* ui = UIController::instance.Get())
    if (Home* home = ui->home.Get()) home->OnOpen();
  if (SoundManager* sound = SoundManager::instance.Get())
    sound->PlayBackgroundSound(sound->listMusicMainMenu);
}

void ListLevel::OnBeginDrag() {
  if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayNextPageLevel();
}

// Takes the scroller's present position as the one OnOpen restores, so calling it while the
// scroller is displaced makes that its new resting place.
void ListLevel::GetOriginalPos() {
  if (eng::ui::ScrollList* list = scroller.Get())
    originalScrollviewPos = list->transform().localPosition();
}

void ListLevel::Describe(eng::Fields<ListLevel>& f) {
  f.Field("container", &ListLevel::container)
      .Field("scroller", &ListLevel::scroller)
      .Field("rowCellViewTemplate", &ListLevel::rowCellViewTemplate)
      .Field("footerCellViewTemplate", &ListLevel::footerCellViewTemplate)
      .Field("originalScrollviewPos", &ListLevel::originalScrollviewPos)
      .Field("ListLevelUnlockByAds", &ListLevel::ListLevelUnlockByAds)
      .Field("numberOfCellsPerRow", &ListLevel::numberOfCellsPerRow)
      .Method("OnClose", &ListLevel::OnClose)
      .Method("OnClickBackToHome", &ListLevel::OnClickBackToHome)
      .Method("OnBeginDrag", &ListLevel::OnBeginDrag)
      .Method("GetOriginalPos", &ListLevel::GetOriginalPos);
}

}  // namespace game
