// Frame costs at 540×960 on the headless software device: an empty frame and the sandbox's busy
// one (300 sprites, 10 thick lines, 120-particle bursts).
#include <benchmark/benchmark.h>

#include "engine/render/render_device.h"
#include "engine/render/render_system.h"
#include "sandbox_scene.h"

namespace {

void Frames(benchmark::State& state, const render_bench::SandboxCounts& counts) {
  auto device = eng::RenderDevice::CreateHeadless(540, 960);
  eng::Scene scene;
  scene.Service<eng::RenderSystem>().SetDevice(device.get());
  render_bench::BuildSandboxScene(scene, counts);
  for (auto _ : state) {
    scene.Tick(1.0f / 60);
    device->Present();
  }
}

void BM_EmptyFrame(benchmark::State& state) { Frames(state, {0, 0, 0}); }
void BM_SpritesAndLinesFrame(benchmark::State& state) { Frames(state, {}); }

}  // namespace

BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpritesAndLinesFrame)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
