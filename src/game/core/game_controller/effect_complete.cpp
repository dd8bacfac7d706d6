/*
 * Moves the two emitters apart at start on a large screen, and plays the listed particle systems
 * when the game controller reports a win.
 */
#include "game/core/game_controller/effect_complete.h"

#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "game/core/game_controller/game_controller.h"

namespace game {
namespace {

void PlaceAtX(const eng::Handle<eng::Transform>& fx, float x) {
  if (eng::Transform* t = fx.Get()) {
    eng::Vector3 p = t->position();
    t->SetPosition({x, p.y, p.z});
  }
}

}  // namespace

void EffectComplete::Start() {
  // On other screens the emitters keep the positions they were authored with.
  if (!GameController::LargeScreen()) return;
  // A largeScreenPos of 5 puts them at world x -5 and 5; y and z stay.
  PlaceAtX(fxLeft, -largeScreenPos);
  PlaceAtX(fxRight, largeScreenPos);
}

void EffectComplete::PlayEffect() {
  for (const auto& particles : listParticles)
    if (eng::ParticleSystem* p = particles.Get()) p->Play();
}

void EffectComplete::Describe(eng::Fields<EffectComplete>& f) {
  f.Field("listParticles", &EffectComplete::listParticles)
      .Field("fxLeft", &EffectComplete::fxLeft)
      .Field("fxRight", &EffectComplete::fxRight)
      .Field("largeScreenPos", &EffectComplete::largeScreenPos)
      .Method("PlayEffect", &EffectComplete::PlayEffect);
}

}  // namespace game
