#pragma once
// The program's run: a window (or none), the devices, and the frame loop around Scene::Tick.
// Automation options (headless, replay, record, dump, screenshot, frame limits) live here so
// the game, the level checker and the tests all run the very same loop.
#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "engine/render/image.h"

namespace eng {

class Scene;

struct AppOptions {
  bool headless = false;
  std::string dataDir;              // empty: the XDG folders
  std::optional<uint64_t> seed;
  std::string replayFile;
  std::string recordFile;
  std::string dumpStateFile;
  std::string screenshotFile;
  int64_t frames = -1;              // stop after this many frames; -1: no limit
  double seconds = -1;              // stop once this much unscaled game time has passed
  double memoryEvery = 0;           // log the resident memory each time this much game time has passed; 0: never
  int width = 540;
  int height = 960;
  float fixedStep = 1.0f / 60.0f;   // the headless frame time
  // The window too advances fixedStep a frame as fast as frames are made, with the wall clock
  // following game time, as headless runs do: a replay then lands on the same frames, and the
  // same random draws, every run.
  bool fixedSteps = false;
  // The bars beside (or above and below) the game in a window of another shape: the dim colour
  // behind popups, black at 45 % over the sky.
  Rgba8 barColor{0x68, 0x7B, 0x8C, 0xFF};
};

class Application {
 public:
  explicit Application(AppOptions options);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Start, then the platform's frame pump steps frames until the window closes, SIGINT/SIGTERM,
  // Quit, or a frame/time limit, and finishes. Returns the exit status (in a browser the page
  // keeps stepping and this does not return).
  int Run(const std::function<bool(Scene&)>& setup);

  // The parts of Run, for a frame pump. Start opens the devices and lets `setup` fill the scene
  // (false aborts the run). Step runs one frame; false once the run is over (that frame was the
  // last, or there was none). Finish ends the run and returns its exit status.
  void Start(const std::function<bool(Scene&)>& setup);
  bool Step();
  int Finish();

  // Extra JSON the game adds to --dump-state under "game".
  void SetStateDumper(std::function<nlohmann::json()> dumper);

  static void SetTargetFrameRate(int framesPerSecond);
  static int targetFrameRate();
  // Ends the run after the current frame.
  static void Quit();
  // Set while a run is going: the options it was started with.
  static const AppOptions* Current();

 private:
  struct Impl;
  Impl* m_impl;
};

}  // namespace eng
