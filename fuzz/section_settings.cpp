// Every stored setting gets a fuzzed value of a fuzzed type (or none). The reads must keep their
// promises (a level in range, the finished flag only on the last level) and every value read
// must survive being written back and read again.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "check.h"
#include "engine/core/log.h"
#include "engine/store/key_value_store.h"
#include "game/settings/section_settings.h"

namespace {

using eng::KeyValueStore;
using game::SectionSettings;

// Each input sets or deletes every key listed here, so no value under them is left over from the
// input before.
constexpr std::string_view kKeys[] = {
    "FirstOpenKey",          "LastLevelKey",          "PassTotalLevelKey",     "SoundKey",
    "MusicKey",              "CurrentHatDataKey",     "CurrentSkinDataKey",    "CurrentLineDataKey",
    "CurrentVehicleDataKey", "ListHatActivesKey",     "ListSkinActivesKey",    "ListLineActivesKey",
    "ListVehicleActivesKey", "ListLevelUnlockByAdsKey"};

// The type is chosen without regard to the key, so a reader can meet text where it expects a
// number. Once the input runs out the choice is always 0, so a short input leaves the later keys
// unset and an empty one tests a store without any of them.
void Store(FuzzedDataProvider& in, std::string_view key) {
  switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0: KeyValueStore::DeleteKey(key); break;
    case 1: KeyValueStore::SetInt(key, in.ConsumeIntegral<int>()); break;
    case 2: KeyValueStore::SetFloat(key, in.ConsumeFloatingPoint<float>()); break;
    default: KeyValueStore::SetString(key, in.ConsumeRandomLengthString(96)); break;
  }
}

// The first read may already have replaced a malformed value, so the stored bytes are not
// compared; what must hold is that the value read stays the same after a write. The copy in first
// does not change when set writes to the store.
template <class Get, class Set>
void RoundTrip(Get get, Set set) {
  auto first = get();
  set(first);
  FUZZ_CHECK(get() == first);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  eng::LogCapture quiet;
  // All keys are filled before the first read, because the checks below compare settings with one
  // another.
  for (std::string_view key : kKeys) Store(in, key);

  const int level = SectionSettings::LastLevel();
  FUZZ_CHECK(level >= 1 && level <= SectionSettings::TotalLevel());
  // Reads as "finished implies last level": with 50 levels, a true flag at level 49 would abort.
  FUZZ_CHECK(!SectionSettings::PassTotalLevel() || level == SectionSettings::TotalLevel());
  // The results of these three are dropped; the reads only have to get through whatever is stored.
  SectionSettings::FirstOpen();
  SectionSettings::SoundEnable();
  SectionSettings::MusicEnable();

  // The round trips write to the store, so they come after the checks that need the fuzzed values
  // untouched.
  RoundTrip(SectionSettings::CurrentHatActive, SectionSettings::SetCurrentHatActive);
  RoundTrip(SectionSettings::CurrentSkinActive, SectionSettings::SetCurrentSkinActive);
  RoundTrip(SectionSettings::CurrentLineActive, SectionSettings::SetCurrentLineActive);
  RoundTrip(SectionSettings::CurrentVehicleActive, SectionSettings::SetCurrentVehicleActive);
  RoundTrip(SectionSettings::GetListHatActives, SectionSettings::SetListHatActives);
  RoundTrip(SectionSettings::GetListSkinActives, SectionSettings::SetListSkinActives);
  RoundTrip(SectionSettings::GetListLineActives, SectionSettings::SetListLineActives);
  RoundTrip(SectionSettings::GetListVehicleActives, SectionSettings::SetListVehicleActives);
  RoundTrip(SectionSettings::GetListLevelUnlockByAds, SectionSettings::SetListLevelUnlockByAds);
  return 0;
}
