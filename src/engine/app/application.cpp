#include "engine/app/application.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/app/desktop_window.h"
#include "engine/app/platform.h"
#include "engine/app/replay.h"
#include "engine/audio/audio_device.h"
#include "engine/content/dump.h"
#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/core/process_memory.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/render_device.h"
#include "engine/render/render_system.h"
#include "engine/store/data_paths.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/event_system.h"

namespace eng {
namespace {

constexpr double kHeadlessEpoch = 1767225600.0;  // 2026-01-01 00:00:00 UTC
constexpr double kReturnFreeMemoryEvery = 5;  // seconds of game time

std::atomic<bool> g_stop{false};
int g_targetFrameRate = 60;
const AppOptions* g_current = nullptr;

extern "C" void OnSignal(int) { g_stop = true; }

// Window pixels of a replay event (world events go through the main camera).
bool ToWindowPixels(const ReplayEvent& e, float& x, float& y) {
  if (!e.world) {
    x = e.x;
    y = e.y;
    return true;
  }
  Camera* camera = Camera::main();
  if (!camera) {
    Log::Error("replay: a world-unit event needs a main camera; event skipped");
    return false;
  }
  Vector3 screen = camera->WorldToScreenPoint({e.x, e.y, 0});
  x = screen.x;
  y = static_cast<float>(Input::screenHeight()) - screen.y;
  return true;
}

}  // namespace

struct Application::Impl {
  explicit Impl(AppOptions o) : options(std::move(o)) {}

  AppOptions options;
  SDL_Window* window = nullptr;
  std::unique_ptr<RenderDevice> device;
  std::unique_ptr<DesktopWindow> desktop;
  std::unique_ptr<ReplayPlayer> replay;
  std::ofstream record;
  std::function<nlohmann::json()> dumper;
  std::unique_ptr<Scene> scene;
  bool quit = false;
  bool over = false;            // the last frame has run
  int status = 0;
  int64_t frames = 0;
  uint64_t last = 0;            // performance counter at the start of the last frame
  uint64_t firstFrameDone = 0;
  double nextMemoryLog = 0;
  double nextMemoryReturn = kReturnFreeMemoryEvery;

  // Frames of fixedStep, as fast as they are made, with the wall clock following game time.
  bool FixedSteps() const { return options.headless || options.fixedSteps; }
  // The store, the clocks, the devices and the automation files; false after an error line.
  bool Open();
  bool OpenDevices();
  void PollWindow(double frameTime);
  void ApplyPointer(ReplayEvent::Kind kind, float x, float y, double frameTime);
  // False, after an error line, when an output cannot be written.
  bool WriteOutputs(Scene& scene);
  bool LimitReached(int64_t frames) const;
  void ReturnFreeMemoryWhenDue();
  void LogMemoryWhenDue();
  // The headless run's speed, for the bench: frames since `since` (a performance counter).
  void LogSpeed(int64_t frames, uint64_t since) const;
};

Application::Application(AppOptions options) : m_impl(new Impl(std::move(options))) {}

Application::~Application() {
  m_impl->desktop.reset();
  m_impl->device.reset();
  if (m_impl->window) SDL_DestroyWindow(m_impl->window);
  AudioDevice::Shutdown();
  KeyValueStore::Close();
  SDL_Quit();
  delete m_impl;
}

void Application::SetStateDumper(std::function<nlohmann::json()> dumper) {
  m_impl->dumper = std::move(dumper);
}

void Application::SetTargetFrameRate(int framesPerSecond) {
  g_targetFrameRate = std::max(1, framesPerSecond);
}
int Application::targetFrameRate() { return g_targetFrameRate; }
void Application::Quit() { g_stop = true; }
const AppOptions* Application::Current() { return g_current; }

bool Application::Impl::OpenDevices() {
  if (options.headless) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_EVENTS) != 0) {
      Log::Error(fmt::format("app: SDL cannot start: {}", SDL_GetError()));
      return false;
    }
    device = RenderDevice::CreateHeadless(options.width, options.height);
  } else {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      Log::Error(fmt::format("app: SDL cannot start: {}", SDL_GetError()));
      return false;
    }
    // Pads are a bonus: a machine without them still plays.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
      Log::Warning(fmt::format("app: no game controllers: {}", SDL_GetError()));
    window = OpenDesktopWindow(options.width, options.height);
    if (!window) return false;
    device = RenderDevice::CreateForWindow(window, WindowBackend());
    if (device) desktop = std::make_unique<DesktopWindow>(window, *device, options.barColor);
  }
  if (!device) return false;
  if (!desktop) Input::SetScreenSize(device->width(), device->height());
  AudioDevice::Init(options.headless);
  return true;
}

void Application::Impl::ApplyPointer(ReplayEvent::Kind kind, float x, float y, double frameTime) {
  switch (kind) {
    case ReplayEvent::Kind::Down: Input::PointerDown(x, y); break;
    case ReplayEvent::Kind::Move: Input::PointerMove(x, y); break;
    case ReplayEvent::Kind::Up: Input::PointerUp(x, y); break;
    case ReplayEvent::Kind::Click: return;
  }
  if (record.is_open()) {
    ReplayEvent e{frameTime, kind, false, x, y, {}};
    record << FormatReplayLine(e) << '\n';
  }
}

void Application::Impl::PollWindow(double frameTime) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) quit = true;
    if (auto pointer = desktop->Handle(e)) ApplyPointer(pointer->kind, pointer->x, pointer->y, frameTime);
  }
  desktop->Poll();
}

void Application::Impl::LogSpeed(int64_t frames, uint64_t since) const {
  const double wall = static_cast<double>(SDL_GetPerformanceCounter() - since) / static_cast<double>(SDL_GetPerformanceFrequency());
  const double game = static_cast<double>(frames) * options.fixedStep;
  Log::Info(fmt::format("app: {} frames after the first, {:.1f} s of game time in {:.3f} s: {:.0f}x real time", frames,
                        game, wall, wall > 0 ? game / wall : 0.0));
}

// A screen full of pictures (the shop, a level) leaves free blocks all through the heap when it
// closes; the allocator keeps their pages, so without this the process would stay as large as
// the largest screen it ever showed.
void Application::Impl::ReturnFreeMemoryWhenDue() {
  if (Time::unscaledTime() < nextMemoryReturn) return;
  nextMemoryReturn = Time::unscaledTime() + kReturnFreeMemoryEvery;
  ProcessMemory::ReturnFreePages();
}

// By game time, not wall time: a soak's samples then fall on the same moments of play however
// loaded the machine is.
void Application::Impl::LogMemoryWhenDue() {
  if (options.memoryEvery <= 0 || Time::unscaledTime() < nextMemoryLog - 1e-6) return;
  nextMemoryLog += options.memoryEvery;
  Log::Info(fmt::format("app: memory at {:.0f} s of game time: RSS {:.1f} MB, heap in use {:.1f} MB",
                        Time::unscaledTime(), static_cast<double>(ProcessMemory::ResidentKb()) / 1024,
                        static_cast<double>(ProcessMemory::HeapInUseKb()) / 1024));
}

bool Application::Impl::LimitReached(int64_t frames) const {
  if (options.frames >= 0 && frames >= options.frames) return true;
  return options.seconds >= 0 && Time::unscaledTime() >= options.seconds - 1e-6;
}

bool Application::Impl::WriteOutputs(Scene& scene) {
  bool written = true;
  if (!options.screenshotFile.empty()) {
    if (!device->SavePng(options.screenshotFile)) {
      Log::Error(fmt::format("app: cannot write the screenshot \"{}\"", options.screenshotFile));
      written = false;
    }
  }
  if (!options.dumpStateFile.empty()) {
    nlohmann::json dump = DumpScene(scene);
    if (dumper) dump["game"] = dumper();
    std::ofstream out(options.dumpStateFile);
    out << dump.dump(2) << '\n';
    if (!out.flush()) {
      Log::Error(fmt::format("app: cannot write the state dump \"{}\"", options.dumpStateFile));
      written = false;
    }
  }
  if (record.is_open() && !record.flush()) {
    Log::Error(fmt::format("app: cannot write the recording \"{}\"", options.recordFile));
    written = false;
  }
  return written;
}

int Application::Run(const std::function<bool(Scene&)>& setup) {
  Start(setup);
  return PumpFrames(*this);
}

void Application::Start(const std::function<bool(Scene&)>& setup) {
  Impl& m = *m_impl;
  g_current = &m.options;
  g_stop = false;
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  m.status = m.Open() ? 0 : 1;
  if (m.status != 0) return;
  m.scene = std::make_unique<Scene>();
  RenderSystem& render = m.scene->Service<RenderSystem>();
  render.SetDevice(m.device.get());
  // Headless frames are drawn only when pixels are read at the end: then every frame is, as in
  // the window, so the last one is what the window would show (and draws cost what they do).
  render.SetFrameDrawing(!m.options.headless || !m.options.screenshotFile.empty());
  if (!setup(*m.scene)) m.status = 1;
  m.last = SDL_GetPerformanceCounter();
  m.firstFrameDone = m.last;
}

bool Application::Impl::Open() {
  if (!options.dataDir.empty()) DataPaths::SetDataDir(options.dataDir);
  KeyValueStore::Open(DataPaths::Data() / "prefs.sqlite");
  Random::InitState(options.seed.value_or(static_cast<uint64_t>(Time::WallClock() * 1000)));
  Time::Reset();
  if (FixedSteps()) {
    // Headless runs are automation: a wall clock that follows game time from a fixed date keeps
    // two runs of one replay identical.
    Time::SetWallClock([] { return kHeadlessEpoch + Time::unscaledTime(); });
  }
  Input::Reset();
  if (!OpenDevices()) return false;
  Log::Info(fmt::format("app: assets from \"{}\"", Resources::Root().string()));
  if (!options.replayFile.empty()) {
    std::optional<std::vector<ReplayEvent>> events = LoadReplay(options.replayFile);
    if (!events) return false;
    replay = std::make_unique<ReplayPlayer>(std::move(*events));
  }
  if (!options.recordFile.empty()) {
    record.open(options.recordFile);
    if (!record) {
      Log::Error(fmt::format("app: cannot write the recording \"{}\"", options.recordFile));
      return false;
    }
  }
  return true;
}

bool Application::Step() {
  Impl& m = *m_impl;
  if (m.status != 0 || m.quit || m.over || g_stop) return false;
  float dt = m.options.fixedStep;
  if (!m.FixedSteps()) {
    uint64_t now = SDL_GetPerformanceCounter();
    dt = std::clamp(static_cast<float>(now - m.last) / static_cast<float>(SDL_GetPerformanceFrequency()), 0.0f, 0.1f);
    m.last = now;
  }
  double frameTime = Time::unscaledTime() + dt;
  Input::BeginFrame();
  if (m.window) m.PollWindow(frameTime);
  if (m.replay)
    m.replay->Deliver(frameTime, [&](const ReplayEvent& e) {
      if (e.kind == ReplayEvent::Kind::Click) {
        ui::UiEventSystem::ClickPath(e.path);
        return;
      }
      float x = 0, y = 0;
      if (ToWindowPixels(e, x, y)) m.ApplyPointer(e.kind, x, y, frameTime);
    });
  m.scene->Tick(dt);
  ++m.frames;
  m.ReturnFreeMemoryWhenDue();
  m.LogMemoryWhenDue();
  bool last_frame = m.LimitReached(m.frames) || g_stop || m.quit;
  if (last_frame && !m.WriteOutputs(*m.scene)) m.status = 1;  // pixels are read before the present
  m.device->Present();
  // Start-up time is measured from outside against this line's wall-clock stamp.
  if (m.frames == 1) {
    Log::Info(fmt::format("app: first frame presented at {:.3f}", Time::WallClock()));
    m.firstFrameDone = SDL_GetPerformanceCounter();
  }
  m.over = last_frame;
  return !last_frame;
}

int Application::Finish() {
  Impl& m = *m_impl;
  if (m.options.headless && m.frames > 1) m.LogSpeed(m.frames - 1, m.firstFrameDone);
  m.scene.reset();
  g_current = nullptr;
  return m.status;
}

}  // namespace eng
