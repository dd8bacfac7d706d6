#pragma once
// The render sandbox: a busy play field of demo sprites, thick lines and a firework burst.
#include "engine/core/scene.h"

namespace render_bench {

struct SandboxCounts {
  int sprites = 300;
  int lines = 10;
  int particles = 120;  // per burst, one every 1.5 s
};

// Fills `scene` with a main camera and the counted things; seeds eng::Random so every run
// draws the same picture.
void BuildSandboxScene(eng::Scene& scene, const SandboxCounts& counts);

}  // namespace render_bench
