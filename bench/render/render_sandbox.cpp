// render_sandbox [--out FILE.png] [--frames N] [--size WxH] [--empty]
// Draws the sandbox scene headless for N frames (default 20, a third of a second at 60 fps, so
// the burst has opened) and saves the last frame. --empty draws a camera and nothing else.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/time.h"
#include "engine/render/render_device.h"
#include "engine/render/render_system.h"
#include "sandbox_scene.h"

int main(int argc, char** argv) {
  std::string out;
  int frames = 20, width = 540, height = 960;
  render_bench::SandboxCounts counts;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    bool hasValue = i + 1 < argc;
    if (arg == "--out" && hasValue) out = argv[++i];
    else if (arg == "--frames" && hasValue) frames = std::atoi(argv[++i]);
    else if (arg == "--size" && hasValue && std::sscanf(argv[++i], "%dx%d", &width, &height) == 2) continue;
    else if (arg == "--empty") counts = {0, 0, 0};
    else {
      std::fprintf(stderr, "usage: render_sandbox [--out FILE.png] [--frames N] [--size WxH] [--empty]\n");
      return 2;
    }
  }
  auto device = eng::RenderDevice::CreateHeadless(width, height);
  if (!device) return 1;
  eng::Scene scene;
  scene.Service<eng::RenderSystem>().SetDevice(device.get());
  render_bench::BuildSandboxScene(scene, counts);
  for (int i = 0; i < frames; ++i) {
    scene.Tick(1.0f / 60);
    device->Present();
  }
  if (!out.empty() && !device->SavePng(out)) return 1;
  return 0;
}
