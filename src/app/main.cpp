// The program: parses the command line and runs the game (or the level checker) in the
// engine's frame loop. CLI11 stays in this one file: it is slow to compile.
#include <CLI/CLI.hpp>
#include <iostream>

#include "engine/app/application.h"
#include "engine/app/register_engine_components.h"
#include "engine/core/component_type.h"
#include "engine/net/web.h"
#include "game/setup/game_setup.h"

int main(int argc, char** argv) {
  CLI::App cli{"Grapple: aim the grappling hand, swing, reach the goal."};
  eng::AppOptions options;
  game::GameOptions game;
  cli.add_flag("--headless", options.headless, "No window and no audio device; fixed 1/60 s steps");
  cli.add_option("--data-dir", options.dataDir, "Keep progress, settings and cache in this folder");
  cli.add_option("--seed", options.seed, "Seed of the game's random generator");
  cli.add_option("--replay", options.replayFile, "Play pointer events from a JSON-lines file");
  cli.add_option("--record", options.recordFile, "Record pointer events to a JSON-lines file");
  auto* frames = cli.add_option("--frames", options.frames, "Stop after this many frames");
  cli.add_option("--seconds", options.seconds, "Stop after this many seconds of game time")->excludes(frames);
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
  cli.add_flag("--check-levels", game.checkLevels, "Play every level's hint steps headless and report");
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
  if (game.checkLevels) {
    // The checker makes a scene per level and steps it by hand; the store stays in memory.
    return game::RunLevelChecker(std::cout);
  }
  eng::Application app(options);
  return app.Run([&](eng::Scene& scene) { return game::SetUpGame(scene, game); });
}
