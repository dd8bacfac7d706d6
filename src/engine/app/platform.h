#pragma once
// What differs between the desktop and the browser in running the application: how its frames
// are driven (a blocking loop; the browser's animation frames) and how its window is drawn.
#include "engine/render/render_device.h"

namespace eng {

class Application;

// Steps a started `app` frame by frame until its run is over and returns Finish()'s exit status.
int PumpFrames(Application& app);

// The renderer of a window.
RenderDevice::Backend WindowBackend();

}  // namespace eng
