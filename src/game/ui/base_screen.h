#pragma once
#include "engine/core/component.h"

namespace game {

// What every screen and popup shares: opening shows its scene object, closing hides it.
class BaseScreen : public eng::Component {
 public:
  virtual void OnOpen();
  virtual void OnClose();
};

}  // namespace game
