/*
 * Turns game events into changes of the stored progress by reading through SectionSettings,
 * deciding, and writing back; no state is held here. The level methods share the two number
 * helpers below. The Add methods pass a freshly read list and the matching setter to AddOnce, and
 * the Wear methods build on them.
 */
#include "game/settings/progress.h"

#include <algorithm>
#include <vector>

#include "game/settings/section_settings.h"

namespace game {
namespace {

// Level 5 gives 6 and level 100 stays 100, so the result never exceeds TotalLevel.
int NextLevelNumber(int id) {
  return std::clamp(id + 1, 0, SectionSettings::TotalLevel());
}

// Only an exact match raises the mark: with LastLevel 7, finishing 3 again, or a level 12 opened
// by video, leaves it at 7.
void RaiseLastLevelFrom(int id) {
  const int lastLevel = SectionSettings::LastLevel();
  if (id == lastLevel) SectionSettings::SetLastLevel(NextLevelNumber(lastLevel));
}

// Stores `list` with `item` added at `front` or at the end, unless it holds the item already.
template <class E>
void AddOnce(std::vector<E> list, E item, bool front, void (*store)(const std::vector<E>&)) {
  // An item already in the list keeps its place, even when the front was asked for.
  if (std::ranges::find(list, item) != list.end()) return;
  list.insert(front ? list.begin() : list.end(), item);
  store(list);
}

}  // namespace

int Progress::Win(int id) {
  if (id == SectionSettings::TotalLevel()) SectionSettings::SetPassTotalLevel(true);
  RaiseLastLevelFrom(id);
  return NextLevelNumber(id);
}

int Progress::Skip(int id) {
  RaiseLastLevelFrom(id);
  return NextLevelNumber(id);
}

void Progress::UnlockAllLevels() {
  // Both writes are needed: PassTotalLevel() reads false while LastLevel() is below TotalLevel().
  SectionSettings::SetLastLevel(SectionSettings::TotalLevel());
  SectionSettings::SetPassTotalLevel(true);
}

void Progress::UnlockLevelByVideo(int id) {
  AddOnce(SectionSettings::GetListLevelUnlockByAds(), id, false,
          &SectionSettings::SetListLevelUnlockByAds);
}

void Progress::AddOwnedHat(HatType hat) {
  AddOnce(SectionSettings::GetListHatActives(), hat, false, &SectionSettings::SetListHatActives);
}

void Progress::AddOwnedHatFirst(HatType hat) {
  AddOnce(SectionSettings::GetListHatActives(), hat, true, &SectionSettings::SetListHatActives);
}

void Progress::AddOwnedSkin(SkinType skin) {
  AddOnce(SectionSettings::GetListSkinActives(), skin, false, &SectionSettings::SetListSkinActives);
}

void Progress::AddOwnedSkinFirst(SkinType skin) {
  AddOnce(SectionSettings::GetListSkinActives(), skin, true, &SectionSettings::SetListSkinActives);
}

void Progress::AddOwnedLine(LineType line) {
  AddOnce(SectionSettings::GetListLineActives(), line, false, &SectionSettings::SetListLineActives);
}

void Progress::AddOwnedLineFirst(LineType line) {
  AddOnce(SectionSettings::GetListLineActives(), line, true, &SectionSettings::SetListLineActives);
}

void Progress::WearHat(HatType hat) {
  AddOwnedHat(hat);
  SectionSettings::SetCurrentHatActive(hat);
}

void Progress::WearSkin(SkinType skin) {
  AddOwnedSkin(skin);
  SectionSettings::SetCurrentSkinActive(skin);
}

void Progress::WearLine(LineType line) {
  AddOwnedLine(line);
  SectionSettings::SetCurrentLineActive(line);
}

}  // namespace game
