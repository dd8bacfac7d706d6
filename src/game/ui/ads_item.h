#pragma once
// A marker on scene objects that stand for a rewarded video (the skip button); it does nothing.
#include "engine/core/component.h"

namespace game {

class AdsItem final : public eng::Component {};

}  // namespace game
