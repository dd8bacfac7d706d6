#include "game/ui/shop_unlock_popup.h"

#include <algorithm>
#include <vector>

#include "game/settings/section_settings.h"

namespace game {
namespace {

// Member 0 ("Normal") is what everyone wears from the start and is never offered.
template <class E>
bool OwnsAll(const std::vector<E>& owned) {
  return std::ranges::all_of(eng::EnumMembers<E>::kList, [&](const auto& member) {
    return static_cast<int>(member.first) == 0 ||
           std::ranges::find(owned, member.first) != owned.end();
  });
}

}  // namespace

bool ShopUnlockPopup::CanOpen() const {
  return !OwnsAll(SectionSettings::GetListHatActives()) ||
         !OwnsAll(SectionSettings::GetListSkinActives());
}

void ShopUnlockPopup::Describe(eng::Fields<ShopUnlockPopup>& f) {
  f.Method("OnOpen", &ShopUnlockPopup::OnOpen).Method("OnClose", &ShopUnlockPopup::OnClose);
}

}  // namespace game
