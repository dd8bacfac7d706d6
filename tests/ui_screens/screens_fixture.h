#pragma once
// The game's screens on a headless screen: the camera and the game controller, the sound
// manager, the bridge, and a canvas holding the UI controller with stand-ins for the home
// screen, the in-game bar and the fade, and the real level list and result popups from their
// prefabs. The assets are the game's own, except the levels: every number asked for is a copy of
// a real level, so any level can be loaded without authoring a hundred templates.
//
// Frames are 1/64 s, so the screens' delays land on whole frames. Screen points are engine
// pixels (origin bottom-left). Progress is stored before the
// scene is made, as a returning player's would be.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "services/services_reset.h"
#include "engine/app/register_engine_components.h"
#include "engine/audio/audio_source.h"
#include "engine/content/instantiate.h"
#include "engine/content/resources.h"
#include "engine/content/template.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/render_device.h"
#include "engine/render/render_system.h"
#include "engine/store/data_paths.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_controller/game_controller.h"
#include "game/settings/section_settings.h"
#include "game/setup/game_setup.h"
#include "game/sound/sound_manager.h"
#include "game/ui/game_play.h"
#include "game/ui/home.h"
#include "game/ui/level_select/list_level.h"
#include "game/ui/popup/lose_popup.h"
#include "game/ui/popup/win_popup.h"
#include "game/ui/register_screen_components.h"
#include "game/ui/ui_controller.h"
#include "store/temp_folder.h"

namespace screens_test {

inline constexpr float kFrame = 1.0f / 64;

inline constexpr const char* kScene = R"({
  "name": "Screens",
  "children": [
    {"name": "Main Camera", "tag": "MainCamera", "transform": {"localPosition": [0, 0, -10]},
     "components": [{"component": "Camera", "orthographicSize": 5, "backgroundColor": "#BDE0FE"}]},
    {"name": "Sky", "components": [{"component": "SpriteRenderer", "sprite": "Level/bg-sky", "sortingOrder": -100}]},
    {"name": "GameController", "components": [
      {"component": "GameController", "levelParent": "LevelParent", "canvasScaler": {"ref": "Canvas", "component": "CanvasScaler"}}]},
    {"prefab": "Prefabs/SoundManager"},
    {"name": "Bridge", "components": [{"component": "Bridge"}]},
    {"name": "LevelParent", "components": [{"component": "ScaleLevelPlay"}]},
    {"name": "Canvas", "components": [
       {"component": "Canvas"}, {"component": "CanvasScaler"},
       {"component": "UIController", "home": "Canvas/Home", "gamePlay": "Canvas/GamePlay", "listLevel": "Canvas/LevelSelect",
        "winPopup": "Canvas/WinPopup", "losePopup": "Canvas/LosePopup", "fadeScreen": "Canvas/FadeScreen"},
       {"component": "RateController"}],
     "children": [
       {"name": "Home", "components": [{"component": "RectTransform"}, {"component": "Home"}]},
       {"name": "GamePlay", "active": false, "components": [{"component": "RectTransform"}, {"component": "GamePlay"}]},
       {"prefab": "Prefabs/UI/LevelSelect"},
       {"prefab": "Prefabs/UI/WinPopup", "overrides": {"": {"WinPopup": {"levelPlay": "LevelParent"}}}},
       {"prefab": "Prefabs/UI/LosePopup", "overrides": {"": {"LosePopup": {"levelPlay": "LevelParent"}}}},
       {"name": "FadeScreen", "active": false, "components": [
         {"component": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         {"component": "Image", "color": "#2B2D4200"}]}]}
  ]
})";

class ScreensFixture : public ::testing::Test {
 protected:
  ScreensFixture() : ScreensFixture(nullptr) {}
  // Drawing on `screen`, a headless device of the screen's size; without one nothing is drawn,
  // on a screen of 1080 x 1920 pixels (one canvas unit per pixel).
  explicit ScreensFixture(std::unique_ptr<eng::RenderDevice> screen) : device(std::move(screen)) {
    test::ResetServices();
    eng::Time::Reset();
    eng::Input::Reset();
    auto& render = scene.Service<eng::RenderSystem>();
    render.SetDevice(device.get());
    eng::Input::SetScreenSize(render.screenWidth(), render.screenHeight());
    eng::RegisterEngineComponents(eng::ComponentRegistry::Global());
    game::RegisterGameComponents(eng::ComponentRegistry::Global());
    game::RegisterScreenComponents(eng::ComponentRegistry::Global());
    eng::DataPaths::SetDataDir(folder.Path());
    EXPECT_TRUE(eng::KeyValueStore::Open(folder.Path() / "prefs.sqlite"));
    // Kept for the whole run, with Resources' cache: each test loading the same sprites and
    // music again would only cost time.
    static const test::TempFolder assets;
    if (eng::Resources::Root() != assets.Path()) {
      MakeAssets(assets.Path());
      eng::Resources::SetRoot(assets.Path());
    }
    game::SectionSettings::SetFirstOpen(false);
  }
  ~ScreensFixture() override {
    scene.Service<eng::RenderSystem>().SetDevice(nullptr);
    eng::KeyValueStore::Close();
    eng::DataPaths::SetDataDir({});
    eng::Input::Reset();
    eng::Time::Reset();
  }

  // Loads the scene and runs its first frame, in which everything starts.
  void MakeScene() {
    std::shared_ptr<eng::Template> t = eng::Template::Parse(kScene, "Screens.json");
    ASSERT_TRUE(t);
    root = eng::Instantiate(*t);
    ASSERT_TRUE(root);
    gc = game::GameController::instance.Get();
    ui = game::UIController::instance.Get();
    list = game::ListLevel::instance.Get();
    win = ui->winPopup.Get();
    lose = ui->losePopup.Get();
    Tick();
  }

  void Tick() {
    eng::Input::BeginFrame();
    scene.Tick(kFrame);
  }
  void Step(float seconds) {
    for (int i = 0; i < Frames(seconds); ++i) Tick();
  }
  static int Frames(float seconds) { return static_cast<int>(std::ceil(seconds / kFrame - 1e-4f)); }
  // Through the fade to the frame after the covered moment, and on until it has lifted.
  void StepThroughFade() { Step(2 * game::UIController::kFadeSeconds + 2 * kFrame); }

  // A click as a tap at the centre of the element at `path` under the canvas.
  bool Click(const std::string& path) {
    return eng::ui::UiEventSystem::ClickPath("Screens/Canvas/" + path);
  }

  eng::GameObject& Find(const std::string& path) const {
    eng::GameObject* go = scene.Find("Screens/Canvas/" + path);
    EXPECT_NE(go, nullptr) << path;
    return *go;
  }
  static bool Shown(const eng::GameObject& go) { return go.activeInHierarchy(); }
  bool Shown(const std::string& path) const { return Shown(Find(path)); }

  // Loads level `id` as the game does and plays it to the moment the win popup opens.
  void WinLevel(int id, bool asAdsLevel = false) {
    gc->LoadLevel(id, asAdsLevel);
    Step(0.25f);
    gc->DoWin();
    ASSERT_TRUE(StepUntil([this] { return Shown(win->gameObject()); }, 3))
        << "no win popup after level " << id;
  }
  void LoseLevel(int id, bool asAdsLevel = false) {
    gc->LoadLevel(id, asAdsLevel);
    Step(0.25f);
    gc->DoLose();
    ASSERT_TRUE(StepUntil([this] { return Shown(lose->gameObject()); }, 3))
        << "no lose popup after level " << id;
  }
  bool StepUntil(const std::function<bool()>& done, float seconds) {
    for (int i = 0; i < Frames(seconds); ++i) {
      if (done()) return true;
      Tick();
    }
    return done();
  }

  // Whether the music now comes from `list`, once the music has had time to change over.
  bool MusicFrom(const game::SoundManager::ClipList& music) {
    game::SoundManager& sound = *game::SoundManager::instance;
    return StepUntil(
        [&] { return std::ranges::find(music, sound.backGroundSound->clip) != music.end(); }, 2);
  }

  // The number the level object of the game controller was made from ("Level12" is 12).
  int LoadedLevel() const {
    eng::GameObject* level = gc->currentLevelObject.Get();
    if (!level || level->IsDestroyed()) return 0;
    return std::stoi(level->name().substr(std::string("Level").size()));
  }

  test::TempFolder folder;
  eng::LogCapture log;
  std::unique_ptr<eng::RenderDevice> device;  // outlives the scene
  eng::Scene scene;
  eng::GameObject* root = nullptr;
  game::GameController* gc = nullptr;
  game::UIController* ui = nullptr;
  game::ListLevel* list = nullptr;
  game::WinPopup* win = nullptr;
  game::LosePopup* lose = nullptr;

 private:
  static std::filesystem::path SourceAssets() {
    return std::filesystem::path(GRAPPLE_SOURCE_DIR) / "assets";
  }

  // Every folder of the game's assets but Levels, which holds a copy of a real level under every
  // number (named after its number, as a level's root is).
  static void MakeAssets(const std::filesystem::path& assets) {
    std::filesystem::create_directories(assets / "Levels");
    for (const auto& entry : std::filesystem::directory_iterator(SourceAssets()))
      if (entry.is_directory() && entry.path().filename() != "Levels")
        std::filesystem::create_directory_symlink(entry.path(), assets / entry.path().filename());
    std::ifstream in(SourceAssets() / "Levels/Level3.json");
    std::stringstream text;
    text << in.rdbuf();
    const std::string level = text.str();
    const std::string name = "\"name\": \"Level3\"";
    for (int id = 1; id <= game::SectionSettings::TotalLevel(); ++id) {
      std::string copy = level;
      if (size_t at = copy.find(name); at != std::string::npos)
        copy.replace(at, name.size(), "\"name\": \"Level" + std::to_string(id) + "\"");
      std::ofstream(assets / "Levels" / ("Level" + std::to_string(id) + ".json")) << copy;
    }
  }
};

}  // namespace screens_test
