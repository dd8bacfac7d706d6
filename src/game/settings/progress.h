#pragma once
// The one writer of stored progress: levels reached and passed, levels opened by video, and the
// cosmetics owned and worn. The rules live here; the stored formats stay in SectionSettings.
#include "game/settings/shop_types.h"

namespace game {

class Progress {
 public:
  // A win of level `id` played within the progress. Marks the last level passed when `id` is
  // TotalLevel, raises LastLevel by one when `id` is the highest reached, and returns the level
  // that follows (TotalLevel stays TotalLevel).
  static int Win(int id);
  // A skip of level `id`: as Win, except that the last level is never marked passed.
  static int Skip(int id);
  // Every level open and the last one passed.
  static void UnlockAllLevels();

  // Adds `id` to the levels opened by video, once; the list keeps the order of unlocking.
  static void UnlockLevelByVideo(int id);

  // Owned lists only grow and hold each item once. AddOwned appends; AddOwnedFirst puts an item
  // missing from the list at the front. Neither stores anything when the item is already owned.
  static void AddOwnedHat(HatType hat);
  static void AddOwnedHatFirst(HatType hat);
  static void AddOwnedSkin(SkinType skin);
  static void AddOwnedSkinFirst(SkinType skin);
  static void AddOwnedLine(LineType line);
  static void AddOwnedLineFirst(LineType line);
  // Wears the item, making it owned first: the worn item is always owned.
  static void WearHat(HatType hat);
  static void WearSkin(SkinType skin);
  static void WearLine(LineType line);
};

}  // namespace game
