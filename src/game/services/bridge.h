#pragma once
// The facade over the outside services (analytics, rewarded ads, ...).
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"

namespace game {

class Bridge final : public eng::Component {
 public:
  // Set when it wakes, null once it is gone.
  static inline eng::Handle<Bridge> instance;

  // The analytics event "LevelLoaded_" and the level number in two digits ("LevelLoaded_07").
  void SendEventLoadLevel(int level);

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
