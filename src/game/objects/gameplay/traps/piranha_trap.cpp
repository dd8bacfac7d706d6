/*
 * Start waits delayMove seconds, then StartFish launches FishLoop, which runs while the fish
 * exists. Each pass moves the fish, switches its collider at the water line and counts down to the
 * next picture. Move flips direction at the two end markers, and SwitchWaterLine reads it to tell
 * rising from sinking.
 */
#include "game/objects/gameplay/traps/piranha_trap.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tasks/sequence_runner.h"
#include "game/foundation/task_util.h"

namespace game {

namespace {

// An unset marker is never reached.
bool AtOrAbove(float y, const eng::Handle<eng::Transform>& marker) {
  const eng::Transform* m = marker.Get();
  return m && y >= m->position().y;
}
bool AtOrBelow(float y, const eng::Handle<eng::Transform>& marker) {
  const eng::Transform* m = marker.Get();
  return m && y <= m->position().y;
}

void MirrorVertically(eng::Transform& body) {
  eng::Vector3 s = body.localScale();
  s.y = -s.y;
  body.SetLocalScale(s);
}

}  // namespace

void PiranhaTrap::Start() {
  TaskUtil::Delay(
      *this,
      [self = eng::Handle<PiranhaTrap>(this)] {
        if (PiranhaTrap* t = self.Get()) t->StartFish();
      },
      delayMove);
}

void PiranhaTrap::StartFish() {
  if (!fish) {
    eng::Log::Error("PiranhaTrap: \"" + transform().Path() + "\" has no fish to move");
    return;
  }
  eng::StartSequence(*this, FishLoop(this));
}

eng::Sequence PiranhaTrap::FishLoop(eng::Handle<PiranhaTrap> self) {
  // Starts with a full period, so the first picture also stays for timeSwapSprite seconds.
  self->currentTime = self->timeSwapSprite;
  bool restEnded = false;
  // The fish is resolved anew on each pass because it may have been destroyed during a wait; the
  // loop then ends.
  while (eng::SpriteRenderer* renderer = self->fish.Get()) {
    // The frame that ends a rest goes on at the water line, without a move.
    if (!restEnded && self->Move(renderer->transform(), eng::Time::deltaTime())) {
      // Nothing else runs during the rest, so the picture countdown stands still with the fish.
      co_await eng::WaitSeconds(kRestTime);
      restEnded = true;
      continue;
    }
    restEnded = false;
    self->SwitchWaterLine(renderer->transform());
    self->SwapPicture(*renderer, eng::Time::deltaTime());
    co_await eng::NextFrame();
  }
}

bool PiranhaTrap::Move(eng::Transform& body, float dt) {
  // Along the fish's own up axis: its world rotation applies, its scale does not.
  const eng::Vector2 up = eng::math::Rotate({0, 1}, body.rotation());
  body.SetPosition(body.position() + eng::Vector3(up * (direction * moveSpeed * dt)));
  // Turns are judged by world height alone, even when a rotated fish also moves sideways.
  const float y = body.position().y;
  // Testing direction as well makes each turn happen once: a fish still above posUp on the next
  // frame is already sinking and is not flipped back.
  if (direction == 1 && AtOrAbove(y, posUp)) {
    direction = -1;
    MirrorVertically(body);
  } else if (direction == -1 && AtOrBelow(y, posDown)) {
    direction = 1;
    MirrorVertically(body);
    return true;
  }
  return false;
}

void PiranhaTrap::SwitchWaterLine(const eng::Transform& body) {
  eng::Collider2D* collider = fishCollider.Get();
  if (!collider) return;
  const float y = body.position().y;
  // Between crossings the collider keeps its state: after turning at a posUp above the water line,
  // it stays on until the fish sinks to posZero. With posZero unset it is never switched.
  if (direction == -1 && AtOrBelow(y, posZero))
    collider->SetEnabled(false);
  else if (direction == 1 && AtOrAbove(y, posZero))
    collider->SetEnabled(true);
}

void PiranhaTrap::SwapPicture(eng::SpriteRenderer& renderer, float dt) {
  currentTime -= dt;
  if (currentTime > 0) return;
  // A renderer showing neither picture goes to fishSprite1 first.
  renderer.sprite = renderer.sprite == fishSprite1 ? fishSprite2 : fishSprite1;
  // The overshoot is dropped, not carried over: with a period of 0.25 s and frames of 0.1 s, the
  // picture changes on every third frame.
  currentTime = timeSwapSprite;
}

void PiranhaTrap::Describe(eng::Fields<PiranhaTrap>& f) {
  f.Field("delayMove", &PiranhaTrap::delayMove)
      .Field("moveSpeed", &PiranhaTrap::moveSpeed)
      .Field("posUp", &PiranhaTrap::posUp)
      .Field("posDown", &PiranhaTrap::posDown)
      .Field("posZero", &PiranhaTrap::posZero)
      .Field("fish", &PiranhaTrap::fish)
      .Field("fishSprite1", &PiranhaTrap::fishSprite1)
      .Field("fishSprite2", &PiranhaTrap::fishSprite2)
      .Field("fishCollider", &PiranhaTrap::fishCollider)
      .Field("direction", &PiranhaTrap::direction)
      .Field("timeSwapSprite", &PiranhaTrap::timeSwapSprite)
      .Field("currentTime", &PiranhaTrap::currentTime);
}

}  // namespace game
