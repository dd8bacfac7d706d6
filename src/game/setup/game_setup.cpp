/*
 * Ties the game's modules together for a host program: it registers the component types, starts
 * play, and runs the level tools. SetUpGame installs the settings hook and the services, then
 * loads either the bare play scene or the full game scene. The checker, soak and solver functions
 * do not go through SetUpGame; they turn options into arguments and pass back the tool's result.
 */
#include "game/setup/game_setup.h"

#include <fmt/format.h>

#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/store/data_paths.h"
#include "engine/tween/motion.h"
#include "game/checker/level_checker.h"
#include "game/checker/level_solver.h"
#include "game/checker/soak.h"
#include "game/core/game_controller/game_controller.h"
#include "game/core/register_core_components.h"
#include "game/foundation/task_util.h"
#include "game/objects/gameplay/register_object_components.h"
#include "game/objects/highlight/register_object_fx_components.h"
#include "game/services/cross_ads/register_cross_ads_components.h"
#include "game/setup/level_watcher.h"
#include "game/services/register_service_components.h"
#include "game/settings/section_settings.h"
#include "game/sound/register_sound_components.h"
#include "game/sound/sound_manager.h"
#include "game/ui/desktop_controls.h"
#include "game/ui/register_screen_components.h"
#include "game/ui/register_ui_components.h"
#include "game/ui/toast_util.h"
#include "game/ui/ui_controller.h"

namespace game {
namespace {

// The scene of a start in a level without the screens: the play field alone.
constexpr const char* kPlayScene = "Scenes/Play";
// The scene of a normal start, with the screens.
constexpr const char* kGameScene = "Scenes/Game";

// Logs the failure by scene name, so callers only have to return false.
bool Load(const char* name) {
  if (eng::Instantiate(name)) return true;
  eng::Log::Error(fmt::format("game: the scene \"{}\" cannot be loaded", name));
  return false;
}

// Returns true once the scene is up and the level load is queued, so a true result does not say
// that the level itself has loaded.
bool SetUpLevelWithoutScreens(int id) {
  if (!Load(kPlayScene)) return false;
  GameController* controller = GameController::instance.Get();
  if (!controller) {
    eng::Log::Error(fmt::format("game: \"{}\" has no GameController", kPlayScene));
    return false;
  }
  // Loaded on the first frame, after the controller's Start has taken the stored level, so the
  // requested one is the level in play for next and replay too.
  TaskUtil::Delay(*controller, [id] {
    // The callback keeps only the id and looks both objects up again when it runs, so one that has
    // gone by then is skipped.
    if (GameController* gc = GameController::instance.Get()) gc->LoadLevel(id, false);
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayBackgroundSound(sound->listMusicGamePlay);
  }, 0);
  return true;
}

}  // namespace

// Each module adds its own types to the same registry; LevelWatcher is the one type added here by
// name.
void RegisterGameComponents(eng::ComponentRegistry& registry) {
  RegisterCoreComponents(registry);
  RegisterSoundComponents(registry);
  RegisterObjectComponents(registry);
  RegisterObjectFxComponents(registry);
  RegisterUiComponents(registry);
  RegisterScreenComponents(registry);
  RegisterServiceComponents(registry);
  RegisterCrossAdsComponents(registry);
  registry.Add<LevelWatcher>();
}

bool SetUpGame(eng::Scene& scene, const GameOptions& options) {
  // Hands over the function, not its present value. ReducedMotion() reads the store at each call,
  // so a change of the setting needs no second call here.
  eng::Motion::SetReducedSource(&SectionSettings::ReducedMotion);
  // Done before either scene is loaded, so it covers both ways of starting.
  InstallDesktopServices(scene, options.services);
  // The desktop game tells the player where a shared picture went.
  ToastUtil::useToastUtil = true;
  // This choice wins over the others: with levelWithoutScreens at 5, level and watch are ignored
  // and no DesktopControls object is made. Zero or less means a normal start.
  if (options.levelWithoutScreens > 0) return SetUpLevelWithoutScreens(options.levelWithoutScreens);
  if (!Load(kGameScene)) return false;
  // Without a UIController or a positive level the game simply opens as usual; neither case makes
  // the start fail.
  if (UIController* ui = UIController::instance.Get(); ui && options.level > 0) ui->StartInLevel(options.level);
  scene.CreateGameObject("DesktopControls").AddComponent<DesktopControls>();
  // The watcher receives the level as given, including 0 when no level was asked for.
  if (options.watch) scene.CreateGameObject("LevelWatcher").AddComponent<LevelWatcher>().levelId = options.level;
  return true;
}

// A positive checkLevel checks that level alone with one job, whatever options.jobs says;
// otherwise the choice of levels is left to CheckLevels.
int RunLevelChecker(std::ostream& out, const GameOptions& options) {
  if (options.checkLevel > 0) return CheckLevels(out, {options.checkLevel}, 1);
  return CheckLevels(out, options.jobs);
}

int RunSoak(std::ostream& out, int attempts, uint64_t seed) { return Soak(out, attempts, seed); }

// The solveLevels switch wins over a single number: with it set, solveLevel is ignored; without
// it, a solveLevel of 7 gives the list {7}.
int RunLevelSolver(std::ostream& out, const GameOptions& options) {
  const std::vector<int> ids = options.solveLevels ? LevelTemplateIds() : std::vector<int>{options.solveLevel};
  // An empty solutionsDir selects the solutions folder under the cache path.
  const std::filesystem::path folder =
      options.solutionsDir.empty() ? eng::DataPaths::Cache() / "solutions" : std::filesystem::path(options.solutionsDir);
  return SolveLevels(out, ids, options.jobs, options.markdown, folder, options.startAfter);
}

}  // namespace game
