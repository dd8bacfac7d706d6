// The program: parses the command line and runs the game (or the level checker or solver) in the
// engine's frame loop. CLI11 stays in this one file: it is slow to compile.
#include <CLI/CLI.hpp>
#include <malloc.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iostream>

#include "engine/app/application.h"
#include "engine/app/register_engine_components.h"
#include "engine/core/component_type.h"
#include "engine/store/data_paths.h"
#include "engine/net/web.h"
#include "game/setup/game_setup.h"

namespace {

// Heap blocks from this size up get a mapping of their own, returned to the system when freed.
constexpr int kOwnMappingBytes = 256 * 1024;

// Game-time limits past a day would outrun the float game clock's precision.
constexpr double kMaxSeconds = 24 * 60 * 60;
constexpr int64_t kMaxFrames = 24 * 60 * 60 * 60;

// CLI11's own range check lets nan through and wraps integers past 64 bits: parse it here.
std::string SecondsInRange(const std::string& text) {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || *end != '\0' || !std::isfinite(value) || value <= 0 || value > kMaxSeconds)
    return "must be a number of seconds above 0 and at most " + std::to_string(static_cast<int>(kMaxSeconds));
  return "";
}

std::string FramesInRange(const std::string& text) {
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < 1 || value > kMaxFrames)
    return "must be a whole number of frames from 1 to " + std::to_string(kMaxFrames);
  return "";
}

}  // namespace

int main(int argc, char** argv) {
#ifdef __GLIBC__
  // Pictures (rasters, textures, surfaces) come and go in blocks of hundreds of kilobytes. With
  // glibc's moving threshold they soon land in the main heap, whose holes are never given back,
  // and a long session's memory rises in steps; a fixed one maps each on its own.
  mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
#endif
  CLI::App cli{"Grapple: aim the grappling hand, swing, reach the goal."};
  eng::AppOptions options;
  game::GameOptions game;
  cli.add_flag("--headless", options.headless, "No window and no audio device; fixed 1/60 s steps");
  cli.add_flag("--fixed-steps", options.fixedSteps,
               "In the window too: 1/60 s of game time a frame, the clock following game time");
  cli.add_option("--data-dir", options.dataDir, "Keep progress, settings and cache in this folder");
  cli.add_option("--seed", options.seed, "Seed of the game's random generator");
  cli.add_option("--replay", options.replayFile, "Play pointer events from a JSON-lines file");
  cli.add_option("--record", options.recordFile, "Record pointer events to a JSON-lines file");
  auto* frames = cli.add_option("--frames", options.frames, "Stop after this many frames")
                     ->check(CLI::Validator(FramesInRange, "FRAMES"));
  cli.add_option("--seconds", options.seconds, "Stop after this many seconds of game time")
      ->check(CLI::Validator(SecondsInRange, "SECONDS"))
      ->excludes(frames);
  cli.add_option("--memory-every", options.memoryEvery,
                 "Log the resident memory each time this many seconds of game time have passed")
      ->check(CLI::Range(0.0, 86400.0));
  cli.add_option("--dump-state", options.dumpStateFile, "Write the scene as JSON at the end");
  cli.add_option("--screenshot", options.screenshotFile, "Save the last frame as PNG");
  cli.add_option("--width", options.width, "Window width in pixels")->check(CLI::Range(64, 8192));
  cli.add_option("--height", options.height, "Window height in pixels")->check(CLI::Range(64, 8192));
  auto* level = cli.add_option("--level", game.level, "Start in this level, with the in-game bar")
                    ->check(CLI::Range(1, 100));
  cli.add_option("--level-without-screens", game.levelWithoutScreens,
                 "Show only this level's play field, without the screens (thumbnails)")
      ->check(CLI::Range(1, 100))
      ->excludes(level);
  auto* check = cli.add_flag("--check-levels", game.checkLevels, "Play every level's hint steps headless and report");
  auto* checkOne = cli.add_option("--check-level", game.checkLevel, "Play level N's hint steps headless and report")
                       ->check(CLI::Range(1, 100))
                       ->excludes(check);
  cli.add_flag("--watch", game.watch, "With --level: reload the level when its files change and check it again")
      ->needs(level);
  auto* solveOne = cli.add_option("--solve-level", game.solveLevel, "Search level N for its shortest win and report")
                       ->check(CLI::Range(1, 100))
                       ->excludes(check)
                       ->excludes(checkOne);
  cli.add_flag("--solve-levels", game.solveLevels, "Search every level for its shortest win and report")
      ->excludes(check)
      ->excludes(checkOne)
      ->excludes(solveOne);
  cli.add_option("--soak", game.soak, "Play N level attempts headless with random shots and report memory")
      ->check(CLI::Range(1, 1000000))
      ->excludes(check)
      ->excludes(solveOne);
  cli.add_flag("--markdown", game.markdown, "With --solve-level(s): print the report as a Markdown table");
  cli.add_option("--solutions", game.solutionsDir, "With --solve-level(s): write the winning replays here");
  cli.add_option("--start-after", game.startAfter,
                 "With --solve-level(s): release no shot before S seconds of play (a popup covers the start)")
      ->check(CLI::Range(0.0f, 60.0f));
  cli.add_option("-j,--jobs", game.jobs, "With --check-levels or --solve-levels: worker processes")
      ->check(CLI::Range(1, 256));
  std::string ads = "ready";
  cli.add_option("--ads", ads, "Outcome of every rewarded video load: ready, fail:N (the first N fail), never, close-early")
      ->check([](const std::string& text) {
        return game::AdScript::Parse(text) ? std::string() : "expected ready, fail:N, never or close-early";
      });
  cli.add_option("--remote-config", game.services.remoteConfigUrl,
                 "Fetch the remote configuration from this http(s) address instead of remote_config.json")
      ->check([](const std::string& url) {
        return eng::net::IsWebAddress(url) ? std::string() : "expected an http or https address";
      });
  CLI11_PARSE(cli, argc, argv);
  game.services.ads = *game::AdScript::Parse(ads);

  eng::RegisterEngineComponents(eng::ComponentRegistry::Global());
  game::RegisterGameComponents(eng::ComponentRegistry::Global());
  // The checker, the solver and the soak make a scene per play and step it by hand; the store stays in memory.
  if (game.checkLevels || game.checkLevel > 0) return game::RunLevelChecker(std::cout, game);
  if (game.soak > 0) return game::RunSoak(std::cout, game.soak, options.seed.value_or(1));
  if (game.solveLevel > 0 || game.solveLevels) {
    if (!options.dataDir.empty()) eng::DataPaths::SetDataDir(options.dataDir);  // the replays' default home
    return game::RunLevelSolver(std::cout, game);
  }
  eng::Application app(options);
  return app.Run([&](eng::Scene& scene) { return game::SetUpGame(scene, game); });
}
