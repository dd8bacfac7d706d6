/*
 * Adds a sprite blink and a contact filter to OutcomeTrap. The two meet in hit, which Hit sets: it
 * stops the blink and turns away later contacts.
 */
#include "game/objects/gameplay/traps/target_effect.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/level/level.h"
#include "game/objects/gameplay/current_level.h"

namespace game {

void TargetEffect::Update() {
  // Returning before the count leaves currentTime untouched, so a paused blink resumes where it
  // stopped.
  if (hit || CurrentLevelFinished() || type != EffectType::SwitchSprite) return;
  if (currentTime >= time) {
    // A renderer that shows neither picture starts on spr1.
    if (eng::SpriteRenderer* renderer = sprMe.Get())
      renderer->sprite = renderer->sprite == spr1 ? spr2 : spr1;
    currentTime = 0;
  }
  currentTime += eng::Time::deltaTime();
}

void TargetEffect::OnTriggerEnter2D(eng::Collider2D& other) {
  if (!other.gameObject().CompareTag(kCharactorTag) || hit) return;
  // A losing or winning OutcomeTrap sets blockLevel at contact, so this check keeps a second trap
  // from adding its own outcome during the delay. Having no level does not reject the contact.
  if (Level* level = CurrentLevel(); level && (level->IsFinished() || level->blockLevel)) return;
  // With delayWin 1 the win comes 1.1 s after the contact; a loss takes delayLose alone.
  Hit(delayLose, delayWin + kWinExtraDelay);
}

void TargetEffect::Describe(eng::Fields<TargetEffect>& f) {
  f.Field("type", &TargetEffect::type)
      .Inherit<OutcomeTrap>()
      .Field("delayWin", &TargetEffect::delayWin)
      .Field("delayLose", &TargetEffect::delayLose)
      .Field("time", &TargetEffect::time)
      .Field("sprMe", &TargetEffect::sprMe)
      .Field("spr1", &TargetEffect::spr1)
      .Field("spr2", &TargetEffect::spr2)
      .Field("currentTime", &TargetEffect::currentTime);
}

}  // namespace game
