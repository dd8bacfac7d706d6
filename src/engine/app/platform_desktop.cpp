#include <SDL.h>

#include "engine/app/application.h"
#include "engine/app/platform.h"

namespace eng {

int PumpFrames(Application& app) {
  // Fixed steps follow no clock: frames run as fast as they are made, in the window too.
  const AppOptions* options = Application::Current();
  const bool paced = options && !options->headless && !options->fixedSteps;
  for (;;) {
    const uint64_t start = SDL_GetPerformanceCounter();
    if (!app.Step()) break;
    if (!paced) continue;
    const double budget = 1.0 / Application::targetFrameRate();
    const double spent =
        static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency());
    if (spent < budget) SDL_Delay(static_cast<uint32_t>((budget - spent) * 1000));
  }
  return app.Finish();
}

// The software renderer under X11 is both faster here and pixel-identical to headless runs.
RenderDevice::Backend WindowBackend() { return RenderDevice::Backend::Software; }

}  // namespace eng
