#pragma once
// Drives a started Application's frames until its run is over, the way the platform wants them
// driven: a blocking loop on the desktop, the browser's animation frames on the web.
namespace eng {

class Application;

// Steps `app` frame by frame and returns Finish()'s exit status.
int PumpFrames(Application& app);

}  // namespace eng
