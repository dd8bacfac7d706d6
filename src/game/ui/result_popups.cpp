/*
 * Exposes the open and close methods of both result popups by name, and no fields.
 */
#include "game/ui/result_popups.h"

namespace game {

void WinPopup::Describe(eng::Fields<WinPopup>& f) {
  f.Method("OnOpen", &WinPopup::OnOpen).Method("OnClose", &WinPopup::OnClose);
}

void LosePopup::Describe(eng::Fields<LosePopup>& f) {
  f.Method("OnOpen", &LosePopup::OnOpen).Method("OnClose", &LosePopup::OnClose);
}

}  // namespace game
