#include <emscripten.h>

#include "engine/app/application.h"
#include "engine/app/frame_pump.h"

namespace eng {
namespace {

void StepOnAnimationFrame(void* app) {
  auto& application = *static_cast<Application*>(app);
  if (application.Step()) return;
  emscripten_cancel_main_loop();
  application.Finish();
}

}  // namespace

// The browser paces the frames (requestAnimationFrame); control goes back to it between them,
// so this never returns: the page keeps the application alive.
int PumpFrames(Application& app) {
  emscripten_set_main_loop_arg(StepOnAnimationFrame, &app, 0, true);
  return 0;
}

}  // namespace eng
