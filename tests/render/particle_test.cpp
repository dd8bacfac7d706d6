/*
 * Checks when particles are born, when they die and when a system counts as playing, by moving a
 * scene forward in fixed steps and reading the particle count. An emitter is built asleep,
 * configured through a callback and then woken, so a burst can already be counted before the first
 * step. The last test compares drawn pixels instead, to show that the look depends on the random
 * seed.
 */
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/render/particle_system.h"
#include "render_fixture.h"

namespace {

using eng::ParticleSystem;

// Steps of 1/8 s add up exactly, so counts at cycle ends are exact.
constexpr float kStep = 0.125f;

class Particles : public render_test::RenderFixture {
 protected:
  // Made asleep so fields are set before it wakes, as a template loader does.
  ParticleSystem& Emitter(void (*configure)(ParticleSystem&)) {
    // The last argument creates the object asleep. If it were awake, the system could start with
    // its default fields before configure has run.
    eng::GameObject& go = scene.CreateGameObject("fx", nullptr, false);
    ParticleSystem& ps = go.AddComponent<ParticleSystem>();
    configure(ps);
    scene.WakeTree(go);
    return ps;
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) scene.Tick(kStep);
  }
};

TEST_F(Particles, BurstEmitsAtOnceAndDiesAtTheEndOfItsLifetime) {
  ParticleSystem& ps = Emitter([](ParticleSystem& p) {
    p.burstCount = 30;
    p.startLifetime = {0.5f, 0.5f};
  });
  EXPECT_EQ(ps.particleCount(), 30) << "played on awake";
  EXPECT_TRUE(ps.isPlaying());
  // Three steps are 0.375 s, still inside the 0.5 s lifetime; the fourth reaches it. Four more
  // make eight steps, exactly the end of the one-second cycle.
  Run(3);
  EXPECT_EQ(ps.particleCount(), 30);
  Run(1);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_TRUE(ps.isPlaying()) << "the one-second cycle is still running";
  Run(4);
  EXPECT_FALSE(ps.isPlaying());
}

TEST_F(Particles, BurstIsCappedByMaxParticles) {
  ParticleSystem& ps = Emitter([](ParticleSystem& p) {
    p.burstCount = 50;
    p.maxParticles = 20;
  });
  EXPECT_EQ(ps.particleCount(), 20);
}

TEST_F(Particles, RateEmitsOverOneCycleThenStops) {
  ParticleSystem& ps = Emitter([](ParticleSystem& p) {
    p.rateOverTime = 16;
    p.duration = 1;
    p.startLifetime = {10, 10};
  });
  EXPECT_EQ(ps.particleCount(), 0);
  // 16 a second is 2 a step, so four steps give 8. Twelve steps would give 24, but emission ends
  // with the cycle at step eight, with 16. The ten-second lifetime keeps deaths out of the count.
  Run(4);
  EXPECT_EQ(ps.particleCount(), 8);
  Run(8);
  EXPECT_EQ(ps.particleCount(), 16);
  EXPECT_FALSE(ps.isEmitting());
  EXPECT_TRUE(ps.isPlaying()) << "while particles are alive";
}

TEST_F(Particles, LoopingBurstsAtEveryCycle) {
  ParticleSystem& ps = Emitter([](ParticleSystem& p) {
    p.looping = true;
    p.duration = 0.5f;
    p.burstCount = 5;
    p.startLifetime = {10, 10};
  });
  // A cycle is four steps. The burst at waking gives 5, and the step that completes a cycle
  // already brings the next burst: 10 after four steps, 15 after eight.
  Run(4);
  EXPECT_EQ(ps.particleCount(), 10);
  Run(4);
  EXPECT_EQ(ps.particleCount(), 15);
  EXPECT_TRUE(ps.isEmitting());
}

TEST_F(Particles, PlayStopAndClear) {
  ParticleSystem& ps = Emitter([](ParticleSystem& p) {
    p.playOnAwake = false;
    p.looping = true;
    p.burstCount = 5;
    p.startLifetime = {10, 10};
  });
  EXPECT_FALSE(ps.isPlaying());
  ps.Play();
  ps.Play();  // already emitting: no second burst
  EXPECT_EQ(ps.particleCount(), 5);
  ps.Stop();
  // Two seconds are long enough for a looping system to burst again, yet short of the ten-second
  // lifetime, so an unchanged count shows that emission has stopped.
  Run(16);
  EXPECT_EQ(ps.particleCount(), 5) << "stopping leaves the flying ones";
  ps.Clear();
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());
}

TEST_F(Particles, ReactivationPlaysAgainFromTheStart) {
  ParticleSystem& ps = Emitter([](ParticleSystem& p) {
    p.burstCount = 7;
    p.startLifetime = {10, 10};
  });
  Run(2);
  ps.gameObject().SetActive(false);
  ps.gameObject().SetActive(true);
  // The first seven would still be alive after 0.25 s, so keeping them beside the new burst would
  // give 14.
  EXPECT_EQ(ps.particleCount(), 7);
}

TEST_F(Particles, SameSeedDrawsTheSameAndADifferentSeedDoesNot) {
  auto fireworks = [](ParticleSystem& p) {
    p.burstCount = 40;
    p.startSpeed = {0.5f, 1.5f};
    p.startSize = {0.1f, 0.3f};
    p.gravity = {0, -2};
    p.startColor = {1, 0.7f, 0, 1};
  };
  auto draw = [&](uint64_t seed) {
    // Seeded before the emitter wakes, because the burst happens on waking and picks its random
    // speeds and sizes then.
    eng::Random::InitState(seed);
    ParticleSystem& ps = Emitter(fireworks);
    Run(3);
    eng::Image frame = device->ReadPixels();
    // The draws share one scene; an emitter left behind would add its particles to the next
    // picture.
    scene.Destroy(ps.gameObject());
    return frame.rgba;
  };
  auto first = draw(7);
  EXPECT_EQ(draw(7), first);
  EXPECT_NE(draw(8), first);
}

}  // namespace
