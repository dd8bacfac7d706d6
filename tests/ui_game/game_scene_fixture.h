#pragma once
// The game as the program starts it: the real scene "Scenes/Game" on a headless screen, with a
// fresh settings store, the real assets, and small levels of our own under "Levels/" (the goal
// straight above the character, so one shot at it wins and one at the sky loses). The pointer
// is driven in window pixels and UI buttons are clicked by path below "Game/Canvas/".
// Frames are 1/64 s, so the screens' delays land on whole frames.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/net/web.h"
#include "services/services_reset.h"
#include "engine/app/register_engine_components.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/content/instantiate.h"
#include "engine/content/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/render_device.h"
#include "engine/render/render_system.h"
#include "engine/store/data_paths.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/game_controller/game_controller.h"
#include "game/core/level/level.h"
#include "game/settings/section_settings.h"
#include "game/services/bridge.h"
#include "game/setup/game_setup.h"
#include "game/sound/sound_manager.h"
#include "game/ui/game_play.h"
#include "game/ui/home.h"
#include "game/ui/register_screen_components.h"
#include "game/ui/shop/shop_popup.h"
#include "game/ui/toast_util.h"
#include "game/ui/ui_controller.h"
#include "store/temp_folder.h"

namespace ui_game_test {

inline constexpr float kFrame = 1.0f / 64;

// The character stands at (0, -3.24) with its hand at hand height; the goal's catch circle is
// centred at kGoal.
inline constexpr eng::Vector2 kGoal{-0.08f, 0.23f};
inline constexpr eng::Vector2 kSky{2.2f, 1.5f};  // nothing to catch: a miss, and the level is lost

inline std::string TestLevel(int id) {
  return R"({"name": "Level)" + std::to_string(id) + R"(", "prefab": "Prefabs/LevelBase", "children": [
    {"prefab": "Prefabs/Ground"},
    {"prefab": "Prefabs/LinkWin", "transform": {"localPosition": [0, 0.5]}}]})";
}

class GameScene : public ::testing::Test {
 protected:
  GameScene() {
    test::ResetServices();
    // Pages are recorded, never opened on the machine running the tests.
    eng::net::SetUrlOpener([this](const std::string& url) {
      openedUrls.push_back(url);
      return true;
    });
    eng::RegisterEngineComponents(eng::ComponentRegistry::Global());
    game::RegisterGameComponents(eng::ComponentRegistry::Global());
    game::RegisterScreenComponents(eng::ComponentRegistry::Global());
    eng::DataPaths::SetDataDir(folder.Path() / "data");
    EXPECT_TRUE(eng::KeyValueStore::Open(folder.Path() / "prefs.sqlite"));
    MakeAssets();
    eng::AudioDevice::Init(true);
    eng::Random::InitState(7);
  }
  ~GameScene() override {
    scene.reset();
    eng::net::SetUrlOpener(nullptr);
    // The program's setup switches toasts on; they stay off for the next test.
    game::ToastUtil::useToastUtil = false;
    game::ToastUtil::currentClone = nullptr;
    eng::KeyValueStore::Close();
    eng::Resources::SetRoot({});
    eng::DataPaths::SetDataDir({});
    eng::Input::Reset();
    eng::Time::Reset();
  }

  // A start of the program: a new scene made from "Scenes/Game", up to and including its first
  // frame (where every Start runs). Without a size the screen is the 1080 × 1920 reference and
  // nothing is drawn; with one, a headless device of that size draws every frame.
  void Launch(int width = 0, int height = 0) {
    NewScene(width, height);
    ASSERT_NE(eng::Instantiate("Scenes/Game"), nullptr) << "the game scene does not load";
    Tick();
  }
  // A start as the program makes it, with the game's command-line `options`.
  void LaunchProgram(const game::GameOptions& options, int width = 0, int height = 0) {
    NewScene(width, height);
    ASSERT_TRUE(game::SetUpGame(*scene, options)) << "the game does not start";
    Tick();
  }
  // A returning player: the first start has been handled.
  void LaunchReturning(int width = 0, int height = 0) {
    game::SectionSettings::SetFirstOpen(false);
    Launch(width, height);
  }

  void Tick(const std::function<void()>& feed = {}) {
    eng::Input::BeginFrame();
    if (feed) feed();
    scene->Tick(kFrame);
  }
  void Step(float seconds) { StepFrames(Frames(seconds)); }
  void StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) Tick();
  }
  static int Frames(float seconds) { return static_cast<int>(std::ceil(seconds / kFrame - 1e-4f)); }
  bool StepUntil(const std::function<bool()>& done, float seconds = 5) {
    for (int i = 0; i < Frames(seconds); ++i) {
      if (done()) return true;
      Tick();
    }
    return done();
  }

  // A click by path, as a replay does it; `path` is below "Game/Canvas/".
  bool Click(std::string_view path) {
    return eng::ui::UiEventSystem::ClickPath("Game/Canvas/" + std::string(path));
  }
  // A press and a release of the pointer at the centre of the UI element at `path`.
  void Tap(std::string_view path) {
    eng::ui::Canvas::ForceUpdateCanvases();
    eng::Vector2 at = Rect(path).ScreenRect().center();
    PointerAt(at, &eng::Input::PointerDown);
    PointerAt(at, &eng::Input::PointerUp);
  }
  // Press at a world point, hold a frame, release there: the level aims at it and shoots.
  void Shoot(eng::Vector2 world) {
    eng::Vector2 at = eng::Camera::main()->WorldToScreenPoint({world.x, world.y, 0}).xy();
    PointerAt(at, &eng::Input::PointerDown);
    PointerAt(at, &eng::Input::PointerMove);
    PointerAt(at, &eng::Input::PointerUp);
  }

  eng::GameObject& Object(std::string_view path) const {
    eng::GameObject* go = scene->Find("Game/Canvas/" + std::string(path));
    EXPECT_NE(go, nullptr) << path;
    return *go;
  }
  eng::ui::RectTransform& Rect(std::string_view path) const {
    return *Object(path).GetComponent<eng::ui::RectTransform>();
  }
  template <class T>
  T& Get(std::string_view path) const {
    T* t = Object(path).GetComponent<T>();
    EXPECT_NE(t, nullptr) << path;
    return *t;
  }
  bool Shown(std::string_view path) const {
    eng::GameObject* go = scene->Find("Game/Canvas/" + std::string(path));
    EXPECT_NE(go, nullptr) << path;
    return go && go->activeInHierarchy();
  }

  game::UIController& ui() const { return *game::UIController::instance; }
  game::GameController& gc() const { return *game::GameController::instance; }
  game::SoundManager& sound() const { return *game::SoundManager::instance; }
  game::Home& home() const { return Get<game::Home>("Home"); }
  game::GamePlay& bar() const { return Get<game::GamePlay>("GamePlay"); }

  // The music track loaded, by resource name; empty when none.
  std::string Music() const {
    const eng::AudioSource* music = sound().backGroundSound.Get();
    return music && music->clip ? music->clip->name() : "";
  }
  // How many one-shots of `clip` the effects source is playing now.
  int Playing(const std::shared_ptr<eng::AudioClip>& clip) const {
    int n = 0;
    for (const auto& shot : sound().audioSource->ActiveOneShots()) n += shot.clip == clip;
    return n;
  }
  // Whether `list` holds the music track now loaded.
  bool MusicFrom(const game::SoundManager::ClipList& list) const {
    const eng::AudioSource* music = sound().backGroundSound.Get();
    return music && music->clip && std::ranges::find(list, music->clip) != list.end();
  }

  test::TempFolder folder;
  eng::LogCapture log;
  std::vector<std::string> openedUrls;
  std::unique_ptr<eng::RenderDevice> device;
  std::unique_ptr<eng::Scene> scene;

 private:
  void NewScene(int width, int height) {
    scene.reset();
    // A new scene starts with no service instance, as a new program would.
    game::ResetServiceInstances();
    eng::Time::Reset();
    eng::Input::Reset();
    device = width > 0 ? eng::RenderDevice::CreateHeadless(width, height) : nullptr;
    eng::Input::SetScreenSize(device ? width : eng::RenderSystem::kFallbackWidth,
                              device ? height : eng::RenderSystem::kFallbackHeight);
    scene = std::make_unique<eng::Scene>();
    scene->Service<eng::RenderSystem>().SetDevice(device.get());
  }
  // Every asset folder of the game except the levels, which are ours.
  void MakeAssets() {
    std::filesystem::path assets = folder.Path() / "assets";
    std::filesystem::create_directories(assets / "Levels");
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(GRAPPLE_SOURCE_DIR) / "assets"))
      if (entry.is_directory() && entry.path().filename() != "Levels")
        std::filesystem::create_directory_symlink(entry.path(), assets / entry.path().filename());
    for (int id = 1; id <= game::SectionSettings::TotalLevel(); ++id)
      std::ofstream(assets / "Levels" / ("Level" + std::to_string(id) + ".json")) << TestLevel(id);
    eng::Resources::SetRoot(assets);
  }
  void PointerAt(eng::Vector2 screen, void (*event)(float, float)) {
    Tick([&] { event(screen.x, static_cast<float>(eng::Input::screenHeight()) - screen.y); });
  }
};

}  // namespace ui_game_test
