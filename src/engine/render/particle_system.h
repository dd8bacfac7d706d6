#pragma once
// A small CPU particle emitter: bursts at the start of each cycle and/or a steady rate, straight
// flight under gravity, colour fading from start to end over each particle's life. Particles
// live in world space: moving the emitter leaves the flying ones behind. Random values come from
// eng::Random, so a seeded run repeats exactly.
#include <memory>
#include <vector>

#include "engine/render/draw_context.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace eng {

// A value picked uniformly in [min, max] for each particle.
struct FloatRange {
  float min = 0, max = 0;
  float Pick() const;
  static void Describe(Fields<FloatRange>& f);
};

class ParticleSystem final : public Renderer {
 public:
  bool playOnAwake = true;  // plays (from the start) each time it is enabled
  bool looping = false;
  float duration = 1;       // seconds of one emission cycle
  int burstCount = 0;       // emitted at the start of every cycle
  float rateOverTime = 0;   // particles per second while emitting
  int maxParticles = 1000;
  FloatRange startLifetime{1, 1};  // seconds
  FloatRange startSpeed{1, 1};     // world units per second
  FloatRange startSize{0.2f, 0.2f};  // world units across
  float emitAngle = 90;            // degrees: the middle of the emission fan
  float emitSpread = 360;          // degrees: the fan's full width
  Vector2 gravity;                 // world units per second squared
  Color startColor;
  Color endColor;
  std::shared_ptr<Sprite> sprite;  // null draws soft round dots

  // Starts a cycle with its burst; does nothing while already emitting.
  void Play();
  // Stops emitting; particles in flight live out their lives.
  void Stop();
  // Removes every particle at once.
  void Clear();
  // Emitting, or particles still alive.
  bool isPlaying() const { return m_emitting || !m_particles.empty(); }
  bool isEmitting() const { return m_emitting; }
  int particleCount() const { return static_cast<int>(m_particles.size()); }

  void OnEnable() override;
  void Update() override;
  void Draw(DrawContext& ctx) override;

  static void Describe(Fields<ParticleSystem>& f);

 private:
  struct Particle {
    Vector2 position, velocity;
    float age, lifetime, size;
  };
  void Emit(int count);

  std::vector<Particle> m_particles;
  float m_cycleTime = 0;
  float m_emitDebt = 0;  // fractional particles owed by the rate
  bool m_emitting = false;
  std::vector<Vertex> m_vertices;
  std::vector<int> m_indices;
};

}  // namespace eng
