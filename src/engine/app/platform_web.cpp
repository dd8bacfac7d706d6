#include <emscripten.h>

#include "engine/app/application.h"
#include "engine/app/platform.h"

namespace eng {
namespace {

void StepOnAnimationFrame(void* app) {
  auto& application = *static_cast<Application*>(app);
  if (application.Step()) return;
  emscripten_cancel_main_loop();
  application.Finish();
  // A page cannot close itself: it says the game has ended instead of showing a frozen frame.
  EM_ASM({
    if (Module.onGameEnded) Module.onGameEnded();
  });
}

}  // namespace

// The browser paces the frames (requestAnimationFrame); control goes back to it between them,
// so this never returns: the page keeps the application alive.
int PumpFrames(Application& app) {
  emscripten_set_main_loop_arg(StepOnAnimationFrame, &app, 0, true);
  return 0;
}

// WebGL: the software renderer's framebuffer would be the window's size in CSS pixels, not in
// the screen's own.
RenderDevice::Backend WindowBackend() { return RenderDevice::Backend::Accelerated; }

}  // namespace eng
