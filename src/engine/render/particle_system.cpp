/*
 * Simulates particles on the CPU and draws them all as textured quads in one call. Play starts a
 * cycle with a burst; Update then ages, removes and moves the living before it emits what the rate
 * and any new cycles owe. Emit is the one place where particles are born, so the cap and the
 * lifetime check there hold for bursts and steady rate alike. Stopping ends emission only: Update
 * keeps moving what is left.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/draw_context.h"

namespace eng {
namespace {

// A looping cycle this short or shorter would never end its frame's catch-up loop.
constexpr float kMinCycle = 0.01f;

// Built on first use and shared by every system without a sprite. It is white so that the vertex
// colours alone decide the tint.
ImageTexture& SoftDot() {
  constexpr int kSize = 32;
  static ImageTexture dot([] {
    Image image(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        // Pixel centres mapped to -1..1: x = 0 gives -0.96875 and x = 31 gives 0.96875, so the dot
        // is symmetrical.
        float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
        // 1 at the centre, 0 from the unit circle outwards. It is squared below for a softer edge:
        // halfway out it is 0.75, an alpha of 143.
        float fall = std::max(0.0f, 1 - (dx * dx + dy * dy));
        image.Set(x, y, {255, 255, 255, static_cast<uint8_t>(std::lround(fall * fall * 255))});
      }
    return image;
  }());
  return dot;
}

}  // namespace

float FloatRange::Pick() const { return Random::Range(min, max); }

void FloatRange::Describe(Fields<FloatRange>& f) { f.Field("min", &FloatRange::min).Field("max", &FloatRange::max); }

void ParticleSystem::Play() {
  if (m_emitting) return;
  m_emitting = true;
  m_cycleTime = 0;
  m_emitDebt = 0;
  Emit(burstCount);
}

void ParticleSystem::Stop() { m_emitting = false; }

void ParticleSystem::Clear() { m_particles.clear(); }

void ParticleSystem::OnEnable() {
  if (!playOnAwake) return;
  Clear();
  // Play does nothing while emitting, so a restart has to stop first.
  Stop();
  Play();
}

void ParticleSystem::Emit(int count) {
  // What does not fit under the cap is dropped, not owed: with 990 of 1000 alive, a request for 30
  // adds 10. A negative result, after maxParticles was lowered, adds none.
  count = std::min(count, maxParticles - particleCount());
  Vector2 origin = transform().position();
  for (int i = 0; i < count; ++i) {
    float angle = emitAngle + Random::Range(-emitSpread / 2, emitSpread / 2);
    float speed = startSpeed.Pick();
    Particle p{origin, math::Rotate({speed, 0}, angle), 0, startLifetime.Pick(), startSize.Pick()};
    // Draw divides by the lifetime, so a particle without one must not get in. Its random values
    // have been drawn by then, which keeps the sequence the same either way.
    if (p.lifetime > 0) m_particles.push_back(p);
  }
}

// The living age and move first, so particles born this frame start at the emitter.
void ParticleSystem::Update() {
  float dt = Time::deltaTime();
  for (Particle& p : m_particles) p.age += dt;
  std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });
  for (Particle& p : m_particles) {
    // Velocity changes before position, so this frame's gravity already bends this frame's step;
    // swapping the two would alter every path.
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  if (!m_emitting) return;

  float cycle = std::max(duration, kMinCycle);
  // A single cycle emits only for the time it has left: with duration 1, 0.75 elapsed and dt 0.5,
  // that is 0.25 seconds.
  float emitting = looping ? dt : std::clamp(cycle - m_cycleTime, 0.0f, dt);
  m_emitDebt += rateOverTime * emitting;
  // Whole particles are emitted and the fraction carried over, so slow rates work at any frame
  // rate: a debt of 2.5 emits 2 and keeps 0.5.
  int owed = static_cast<int>(m_emitDebt);
  m_emitDebt -= static_cast<float>(owed);
  Emit(owed);
  m_cycleTime += dt;
  // Play gave the first burst; this gives those of later cycles. A long frame can cross several: a
  // cycle of 0.5 at 1.25 bursts twice and leaves 0.25, so the rhythm does not drift.
  while (m_cycleTime >= cycle) {
    if (!looping) {
      m_emitting = false;
      break;
    }
    m_cycleTime -= cycle;
    Emit(burstCount);
  }
}

void ParticleSystem::Draw(DrawContext& ctx) {
  if (m_particles.empty()) return;
  const Material& m = drawMaterial();
  // One picture serves all particles, so it is asked for at the middle of the size range: 0.2 to
  // 0.4 units at 100 pixels per unit gives 30 pixels.
  float typicalPixels = (startSize.min + startSize.max) / 2 * ctx.pixelsPerUnit();
  int typical = std::max(1, static_cast<int>(std::lround(typicalPixels)));
  ImageTexture& texture =
      sprite ? sprite->Picture(typical, std::max(1, typical * sprite->pixelHeight() / std::max(1, sprite->pixelWidth())))
             : SoftDot();
  float aspect = static_cast<float>(texture.height()) / static_cast<float>(texture.width());
  m_vertices.clear();
  m_indices.clear();
  for (const Particle& p : m_particles) {
    Color c = Tinted(Color::Lerp(startColor, endColor, p.age / p.lifetime), m.color);
    Vector2 half{p.size / 2, p.size * aspect / 2};
    int k = static_cast<int>(m_vertices.size());
    // The top corners take v = 0 because image rows run downwards while world y runs up.
    m_vertices.push_back({{p.position.x - half.x, p.position.y + half.y}, {0, 0}, c});
    m_vertices.push_back({{p.position.x + half.x, p.position.y + half.y}, {1, 0}, c});
    m_vertices.push_back({{p.position.x + half.x, p.position.y - half.y}, {1, 1}, c});
    m_vertices.push_back({{p.position.x - half.x, p.position.y - half.y}, {0, 1}, c});
    m_indices.insert(m_indices.end(), {k, k + 1, k + 2, k, k + 2, k + 3});
  }
  ctx.DrawGeometry(&texture, m_vertices, m_indices);
}

void ParticleSystem::Describe(Fields<ParticleSystem>& f) {
  f.Inherit<Renderer>()
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("looping", &ParticleSystem::looping)
      .Field("duration", &ParticleSystem::duration)
      .Field("burstCount", &ParticleSystem::burstCount)
      .Field("rateOverTime", &ParticleSystem::rateOverTime)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("emitAngle", &ParticleSystem::emitAngle)
      .Field("emitSpread", &ParticleSystem::emitSpread)
      .Field("gravity", &ParticleSystem::gravity)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("endColor", &ParticleSystem::endColor)
      .Field("sprite", &ParticleSystem::sprite);
}

}  // namespace eng
