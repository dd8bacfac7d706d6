#pragma once
// Every setting that survives a restart. Nothing is cached: each read goes to the key-value store
// and each write is committed at once, so a value written anywhere is seen by the next read.
// A write the store refuses is logged there and leaves the earlier value. Main thread only.
// Progress (progress.h) is the one writer of progress: levels reached, levels opened by video,
// and the items owned and worn; it calls the setters here.
#include <vector>

#include "game/settings/shop_types.h"

namespace game {

class SectionSettings {
 public:
  // True until the first start has been handled.
  static bool FirstOpen();
  static void SetFirstOpen(bool value);

  // The highest level reached, 1 on a fresh install. Stored as given: callers keep it in
  // 0..TotalLevel(). Read in 1..TotalLevel(): a stored number outside reads as the nearer end,
  // with an error line.
  static int LastLevel();
  static void SetLastLevel(int value);

  // The last level has been finished. False while LastLevel() is below TotalLevel(), whatever
  // the stored flag says.
  static bool PassTotalLevel();
  static void SetPassTotalLevel(bool value);

  // Decorative motion (popups popping in, the settings group unfolding, the pager's glide, the
  // logo's swoop in) is cut to its end; fades stay. Off on a fresh install.
  static bool ReducedMotion();
  static void SetReducedMotion(bool value);

  static bool SoundEnable();
  static void SetSoundEnable(bool value);
  static bool MusicEnable();
  static void SetMusicEnable(bool value);
  // A tap on a link target aims at it and a second tap fires; off on a fresh install.
  static bool TapToAim();
  static void SetTapToAim(bool value);

  static constexpr int TotalLevel() { return 100; }

  // The items worn or chosen; the member with value 0 on a fresh install.
  static HatType CurrentHatActive();
  static void SetCurrentHatActive(HatType value);
  static SkinType CurrentSkinActive();
  static void SetCurrentSkinActive(SkinType value);
  static LineType CurrentLineActive();
  static void SetCurrentLineActive(LineType value);
  static VehicleType CurrentVehicleActive();
  static void SetCurrentVehicleActive(VehicleType value);

  // The items owned, in stored order. Each Get returns a new list; changing it stores nothing
  // until the matching Set replaces the whole stored list.
  static std::vector<HatType> GetListHatActives();
  static void SetListHatActives(const std::vector<HatType>& listHatActives);
  static std::vector<SkinType> GetListSkinActives();
  static void SetListSkinActives(const std::vector<SkinType>& listSkinActives);
  static std::vector<LineType> GetListLineActives();
  static void SetListLineActives(const std::vector<LineType>& listLineActives);
  static std::vector<VehicleType> GetListVehicleActives();
  static void SetListVehicleActives(const std::vector<VehicleType>& listVehicleActives);

  // Levels above LastLevel() opened by a rewarded video, in the order they were opened.
  static std::vector<int> GetListLevelUnlockByAds();
  static void SetListLevelUnlockByAds(const std::vector<int>& listLevel);
};

}  // namespace game
