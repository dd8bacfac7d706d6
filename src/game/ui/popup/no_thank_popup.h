#pragma once
// A small panel in the rating area that pops in and vanishes; opened and closed by bindings.
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "game/ui/base_screen.h"

namespace eng {
class GameObject;
}  // namespace eng

namespace game {

class NoThankPopup final : public BaseScreen {
 public:
  static constexpr float kOpenSeconds = 0.3f;

  eng::Handle<eng::GameObject> container;  // the panel that scales

  void OnOpen() override;
  void OnClose() override;

  static void Describe(eng::Fields<NoThankPopup>& f);
};

}  // namespace game
