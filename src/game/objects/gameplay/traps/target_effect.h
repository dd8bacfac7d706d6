#pragma once
// A trap that acts on a trigger contact with the character (see OutcomeTrap), unless the level is
// blocked. As SwitchSprite it blinks between two sprites until it is hit, pausing while the level
// is won or lost.
#include <memory>
#include <string_view>
#include <utility>

#include "engine/core/enum_names.h"
#include "engine/core/object.h"
#include "game/objects/gameplay/traps/outcome_trap.h"

namespace eng {
class Sprite;
class SpriteRenderer;
}  // namespace eng

namespace game {

enum class EffectType { Normal = 0, SwitchSprite = 1 };

class TargetEffect final : public OutcomeTrap {
 public:
  static constexpr float kWinExtraDelay = 0.1f;  // a win follows delayWin plus this

  EffectType type = EffectType::Normal;
  float delayWin = 0;   // seconds
  float delayLose = 0;  // seconds
  float time = 0;       // seconds: the blink period
  eng::Handle<eng::SpriteRenderer> sprMe;
  std::shared_ptr<eng::Sprite> spr1;
  std::shared_ptr<eng::Sprite> spr2;
  float currentTime = 0;  // run-time: seconds since the last blink

  void Update() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;

  static void Describe(eng::Fields<TargetEffect>& f);
};

}  // namespace game

template <>
struct eng::EnumMembers<game::EffectType> {
  static constexpr std::pair<game::EffectType, std::string_view> kList[] = {
      {game::EffectType::Normal, "Normal"}, {game::EffectType::SwitchSprite, "SwitchSprite"}};
};
