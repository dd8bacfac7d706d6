#include "sandbox_scene.h"

#include <array>
#include <cmath>

#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"

namespace render_bench {

using namespace eng;

namespace {

// The same three bytes as the clear colour in plain_sdl_loop.cpp, scaled to 0..1; change both
// together to keep the two pictures comparable.
constexpr Color kSky{0xBD / 255.0f, 0xE0 / 255.0f, 0xFE / 255.0f, 1};
constexpr std::array<Color, 3> kFriendly = {Color{1, 0xB7 / 255.0f, 0x03 / 255.0f, 1},
                                            Color{0xFB / 255.0f, 0x85 / 255.0f, 0, 1},
                                            Color{0x52 / 255.0f, 0xB7 / 255.0f, 0x88 / 255.0f, 1}};

void AddCamera(Scene& scene) {
  GameObject& go = scene.CreateGameObject("Main Camera");
  go.SetTag("MainCamera");
  go.transform().SetLocalPosition({0, 0, -10});
  go.AddComponent<Camera>().backgroundColor = kSky;
}

void AddSprites(Scene& scene, int count) {
  const std::array<std::shared_ptr<Sprite>, 3> art = {Sprite::LoadAsset("Demo/Ring"), Sprite::LoadAsset("Demo/Peg"),
                                                      Sprite::LoadAsset("Demo/Spikes")};
  auto outline = Material::LoadAsset("Sprite-Outline");
  for (int i = 0; i < count; ++i) {
    GameObject& go = scene.CreateGameObject("sprite");
    // The order of the random calls (scale, x, y, rotation) is part of the picture: one more call
    // here shifts each value drawn after it.
    float scale = Random::Range(0.35f, 0.8f);
    go.transform().SetLocalPosition({Random::Range(-2.6f, 2.6f), Random::Range(-4.6f, 4.6f), 0});
    go.transform().SetLocalRotation(Random::Range(-30.0f, 30.0f));
    go.transform().SetLocalScale({scale, scale, 1});
    auto& sr = go.AddComponent<SpriteRenderer>();
    sr.sprite = art[static_cast<size_t>(i) % art.size()];
    // There are three pictures as well, so each picture has a sorting order of its own: Ring 0,
    // Peg 1, Spikes 2.
    sr.sortingOrder = i % 3;
    // With 300 sprites this picks 0, 50, 100, 150, 200 and 250, which is two of each picture.
    if (i % 50 == 0) sr.material = outline;  // the highlighted target
  }
}

void AddLines(Scene& scene, int count) {
  for (int i = 0; i < count; ++i) {
    auto& line = scene.CreateGameObject("line").AddComponent<LineRenderer>();
    // Ten lines climb from -4 to 3.65.
    float y = -4 + static_cast<float>(i) * 0.85f;
    if (i % 3 == 2) {  // a zigzag, to show the joins
      line.SetPositions({{-2.4f, y, 0}, {-1.2f, y + 0.5f, 0}, {0, y, 0}, {1.2f, y + 0.5f, 0}, {2.4f, y, 0}});
    } else {
      line.SetPositions({{-2.4f, y, 0}, {2.4f, y + 0.3f, 0}});
    }
    // Widths grow from 0.06 to 0.24 over ten lines, each tapering to half at its far end.
    line.startWidth = 0.06f + 0.02f * static_cast<float>(i);
    line.endWidth = line.startWidth * 0.5f;
    line.startColor = {1, 1, 1, 1};
    line.endColor = kFriendly[static_cast<size_t>(i) % kFriendly.size()];
    line.numCapVertices = 4;
    line.sortingOrder = 5;
  }
}

void AddBurst(Scene& scene, int count) {
  // Woken by the WakeTree call at the end, once all the settings below are in place.
  GameObject& go = scene.CreateGameObject("fireworks", nullptr, false);
  go.transform().SetLocalPosition({0, 1.5f, 0});
  auto& ps = go.AddComponent<ParticleSystem>();
  ps.looping = true;  // a burst every 1.5 s keeps a steady load for timing
  ps.duration = 1.5f;
  ps.burstCount = count;
  // Room for one burst is enough: the longest lifetime, 1.4 s, is shorter than the 1.5 s between
  // bursts.
  ps.maxParticles = count;
  ps.startLifetime = {0.8f, 1.4f};
  ps.startSpeed = {1.5f, 4};
  ps.startSize = {0.12f, 0.3f};
  ps.gravity = {0, -3};
  ps.startColor = kFriendly[0];
  // The second friendly colour at alpha 0, so particles fade out as they change colour.
  ps.endColor = {kFriendly[1].r, kFriendly[1].g, kFriendly[1].b, 0};
  ps.sortingOrder = 10;
  scene.WakeTree(go);
}

}  // namespace

void BuildSandboxScene(Scene& scene, const SandboxCounts& counts) {
  // Has to come before AddSprites, which draws from this generator.
  Random::InitState(12345);
  AddCamera(scene);
  AddSprites(scene, counts.sprites);
  AddLines(scene, counts.lines);
  if (counts.particles > 0) AddBurst(scene, counts.particles);
}

}  // namespace render_bench
