/*
 * Lets tests drive a whole game scene frame by frame. The constructor resets the global services
 * and points the settings store and asset root at a scratch folder; MakeGameScene then builds the
 * objects, StartLevel writes and loads a level, and Tick advances everything by one fixed frame.
 * The pointer helpers turn world points into window pixels and feed them through Tick, so the
 * scene reads them from eng::Input. Call MakeGameScene before anything that uses gc, ui, sound or
 * probe, and load a level before using level() or InLevel.
 */
#pragma once
// A game scene for the gameplay-core tests: a camera, the game controller with its aim lines,
// the UI controller with its screens, the bridge and the sound manager, a fresh settings store
// and a scratch assets folder holding one small level template under every number asked for.
// Frames are 1/64 s, so the game's delays land on whole frames.
//
// Screen: 1080 × 1920 pixels, 100 pixels per world unit, the world origin at the centre.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "services/services_reset.h"
#include "engine/app/register_engine_components.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/store/data_paths.h"
#include "engine/store/key_value_store.h"
#include "game/core/charactor/charactor.h"
#include "game/core/game_controller/game_controller.h"
#include "game/core/level/level.h"
#include "game/core/link/link.h"
#include "game/core/register_core_components.h"
#include "game/foundation/event_dispacher.h"
#include "game/foundation/event_name.h"
#include "game/services/bridge.h"
#include "game/services/register_service_components.h"
#include "game/settings/section_settings.h"
#include "game/sound/register_sound_components.h"
#include "game/sound/sound_manager.h"
#include "game/ui/game_play.h"
#include "game/ui/register_ui_components.h"
#include "game/ui/result_popups.h"
#include "game/ui/shop/shop_popup.h"
#include "game/ui/shop/shop_unlock_popup.h"
#include "game/ui/ui_controller.h"
#include "store/temp_folder.h"

namespace core_test {

// A power of two, so that sums of frames are exact in binary floating point: 0.5 s is 32 frames
// and 0.125 s is 8.
inline constexpr float kFrame = 1.0f / 64;
// Shared by the camera size and the pointer mapping, which must agree for a press to land on its
// world point.
inline constexpr float kPixelsPerUnit = 100;

// The skeleton every figure of the test level uses: only the animations' names and lengths count.
inline constexpr const char* kHeroSkeleton = R"({
  "bones": [{"name": "root"}],
  "animations": {
    "z-fly-down": {"duration": 0.5}, "z-fly-up": {"duration": 0.5}, "z-fly-left-right": {"duration": 0.5},
    "idle": {"duration": 1}, "hang": {"duration": 0.75}, "wave": {"duration": 0.5}
  }
})";

// The character stands at the origin with its hand at (0.5, 0.5). A ring (a link target of
// radius 0.3) is at (3, 0.5), its pose figure 0.5 below it; a second ring is at (0.5, 3.5); a
// wall ("LinkBorder") fills x in [-3.5, -2.5]. hitLayer 768 is the mask of "Link" and "LinkBorder".
inline constexpr const char* kLevelTemplate = R"({
  "components": [{
    "component": "Level",
    "hint": "Hint", "tutorial": "Tutorial", "traps": ["Traps/Saw", null],
    "inputManager": {"ref": "Input", "component": "InputManager"},
    "ncSkeleton": {"ref": "Hero", "component": "SkeletonAnimation"},
    "charactor": {"ref": "Hero", "component": "Charactor"},
    "talkObj": "Hero/Talk",
    "aimDefaultObj": "AimDefault", "aimLinkObj": "AimLink",
    "handSprite": {"ref": "Hand", "component": "SpriteRenderer"},
    "hitLayer": 768,
    "offWins": ["Props/Door"], "showWins": ["Props/Cup", null],
    "offLoses": ["Props/Door"], "showLoses": ["Props/Tear"]
  }],
  "children": [
    {"name": "Input", "components": [{"component": "InputManager"}]},
    {"name": "Hero", "tag": "Charactor", "layer": "Charactor",
     "components": [
       {"component": "Charactor", "handPos": "Hero/HandPos"},
       {"component": "SkeletonAnimation", "skeletonData": "Hero", "animationName": "idle", "loop": true}],
     "children": [
       {"name": "HandPos", "transform": {"localPosition": [0.5, 0.5, 0]}},
       {"name": "Talk", "transform": {"localScale": [0, 0, 0]}}]},
    {"name": "Hand", "active": false, "components": [{"component": "SpriteRenderer"}]},
    {"name": "AimDefault", "active": false},
    {"name": "AimLink", "active": false},
    {"name": "Ring", "layer": "Link", "transform": {"localPosition": [3, 0.5, 0]},
     "components": [
       {"component": "CircleCollider2D", "radius": 0.3},
       {"component": "Link", "charactor": {"ref": "Ring/Pose", "component": "Charactor"}}],
     "children": [
       {"name": "Pose", "active": false, "transform": {"localPosition": [0, -0.5, 0]},
        "components": [{"component": "Charactor"},
                       {"component": "SkeletonAnimation", "skeletonData": "Hero", "animationName": "hang"}]},
       {"name": "Glow", "active": false}]},
    {"name": "HighRing", "layer": "Link", "transform": {"localPosition": [0.5, 3.5, 0]},
     "components": [
       {"component": "CircleCollider2D", "radius": 0.3},
       {"component": "Link", "charactor": {"ref": "HighRing/Pose", "component": "Charactor"}}],
     "children": [
       {"name": "Pose", "active": false, "transform": {"localPosition": [0, -0.5, 0]},
        "components": [{"component": "Charactor"},
                       {"component": "SkeletonAnimation", "skeletonData": "Hero", "animationName": "hang"}]}]},
    {"name": "Wall", "layer": "LinkBorder", "transform": {"localPosition": [-3, 0, 0]},
     "components": [{"component": "BoxCollider2D", "size": [1, 8]}]},
    {"name": "Props", "children": [{"name": "Door"}, {"name": "Cup", "active": false}, {"name": "Tear", "active": false}]},
    {"name": "Hint", "active": false,
     "components": [{"component": "LevelHint",
                     "hintItems": [{"link": {"ref": "Ring", "component": "Link"}, "numberObj": "Hint/Step1"},
                                   {"link": {"ref": "HighRing", "component": "Link"}, "numberObj": "Hint/Step2"}],
                     "hideObjs": ["Cover"]}],
     "children": [{"name": "Step1", "active": false}, {"name": "Step2", "active": false}]},
    {"name": "Cover"},
    {"name": "Tutorial", "active": false, "components": [{"component": "Tutorial"}]},
    {"name": "Traps", "children": [{"name": "Saw"}]}
  ]
})";

// Records the events the level and the controller send.
class EventProbe final : public eng::Component {
 public:
  // Holds highlight events too, in the order all of them arrive, so a test comparing the whole
  // list sees those as well.
  std::vector<std::string> events;
  std::vector<std::string> highlighted;  // names of the objects sent with "On_Highlight"

  // The dispatchers are static, so what is added here must be removed in OnDestroy, or they would
  // keep a callback to a destroyed probe.
  void Awake() override {
    for (auto [name, op] : Plain())
      game::EventDispacher<>::AddListener(name, game::Callback<>::Bind(this, op));
    game::EventDispacher<eng::GameObject*>::AddListener(
        game::EventName::On_Highlight,
        game::Callback<eng::GameObject*>::Bind(this, &EventProbe::OnHighlight));
  }
  // Passes the same names and bindings as Awake, the plain ones taken from one table so the two
  // lists can't drift apart.
  void OnDestroy() override {
    for (auto [name, op] : Plain())
      game::EventDispacher<>::RemoveListener(name, game::Callback<>::Bind(this, op));
    game::EventDispacher<eng::GameObject*>::RemoveListener(
        game::EventName::On_Highlight,
        game::Callback<eng::GameObject*>::Bind(this, &EventProbe::OnHighlight));
  }
  int Count(std::string_view name) const {
    return static_cast<int>(std::ranges::count(events, name));
  }

 private:
  using Op = void (EventProbe::*)();
  // One table for subscribing and unsubscribing. An event added here also needs its own handler,
  // because a plain event carries no argument that would tell a shared handler its name.
  static std::vector<std::pair<std::string_view, Op>> Plain() {
    return {{game::EventName::On_Normalize, &EventProbe::OnNormalize},
            {game::EventName::On_PauseMove, &EventProbe::OnPauseMove},
            {game::EventName::On_ResumeMove, &EventProbe::OnResumeMove},
            {game::EventName::GameFinish, &EventProbe::OnGameFinish}};
  }
  void OnNormalize() { events.emplace_back(game::EventName::On_Normalize); }
  void OnPauseMove() { events.emplace_back(game::EventName::On_PauseMove); }
  void OnResumeMove() { events.emplace_back(game::EventName::On_ResumeMove); }
  void OnGameFinish() { events.emplace_back(game::EventName::GameFinish); }
  // A null object is recorded by the text "(null)", so it still counts as an event.
  void OnHighlight(eng::GameObject* go) {
    events.emplace_back(game::EventName::On_Highlight);
    highlighted.push_back(go ? go->name() : "(null)");
  }
};

class PlayFixture : public ::testing::Test {
 protected:
  // The order matters: services are reset before anything uses them, component types are
  // registered before a template naming them is loaded, and the store is opened before the first
  // setting is changed.
  PlayFixture() {
    test::ResetServices();
    eng::Time::Reset();
    eng::Input::Reset();
    eng::Input::SetScreenSize(1080, 1920);
    eng::RegisterEngineComponents(eng::ComponentRegistry::Global());
    game::RegisterCoreComponents(eng::ComponentRegistry::Global());
    game::RegisterUiComponents(eng::ComponentRegistry::Global());
    game::RegisterServiceComponents(eng::ComponentRegistry::Global());
    game::RegisterSoundComponents(eng::ComponentRegistry::Global());
    eng::DataPaths::SetDataDir(folder.Path());
    EXPECT_TRUE(eng::KeyValueStore::Open(folder.Path() / "prefs.sqlite"));
    game::SectionSettings::SetFirstOpen(false);  // else the UI controller starts a level itself
    eng::Resources::SetRoot(Assets());
    WriteAsset("Skeletons/Hero/Hero", kHeroSkeleton);
  }
  ~PlayFixture() override {
    // Closed here because the members are destroyed after this body and the folder holds the
    // database file. The scene is also torn down after it, so components being destroyed find the
    // store closed and the roots cleared.
    eng::KeyValueStore::Close();
    eng::Resources::SetRoot({});
    eng::DataPaths::SetDataDir({});
    eng::Input::Reset();
    eng::Time::Reset();
  }

  // The scene the game starts with; `configure` may set the controller's fields before it wakes.
  void MakeGameScene(const std::function<void(game::GameController&)>& configure = {}) {
    eng::GameObject& cam = scene.CreateGameObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetLocalPosition({0, 0, -10});
    camera = &cam.AddComponent<eng::Camera>();
    // Half the visible height in world units: 1920 / 100 / 2 = 9.6, so the view runs from -9.6 to
    // 9.6.
    camera->orthographicSize = 1920 / kPixelsPerUnit / 2;

    levelParent = &scene.CreateGameObject("LevelParent").transform();
    MakeUi();
    scene.CreateGameObject("Bridge").AddComponent<game::Bridge>();
    MakeSound();
    probe = &scene.CreateGameObject("Probe").AddComponent<EventProbe>();

    // Created asleep, so the fields below and those set by configure are in place before WakeTree
    // runs; the objects it works with have been made above.
    eng::GameObject& root = scene.CreateGameObject("GameController", nullptr, false);
    gc = &root.AddComponent<game::GameController>();
    gc->levelParent = levelParent;
    gc->aimLine = &AimLine(root, "AimLine");
    gc->aimLineFail = &AimLine(root, "AimLineFail");
    gc->aimFire = &AimLine(root, "AimFire");
    // Two separate objects, so tests can tell by pointer which material a line carries.
    gc->aimDefaultMaterial = std::make_shared<eng::Material>();
    gc->aimLinkMaterial = std::make_shared<eng::Material>();
    if (configure) configure(*gc);
    scene.WakeTree(root);
  }

  // Writes <assets>/<name>.json.
  void WriteAsset(const std::string& name, const std::string& text) {
    std::filesystem::path path = Assets() / (name + ".json");
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the text is in the file before a
    // load. An existing file is replaced.
    std::ofstream(path) << text;
  }
  void WriteLevel(int id, const std::string& text = kLevelTemplate) {
    WriteAsset("Levels/Level" + std::to_string(id), text);
  }

  // Writes the level's template, loads it and plays past its 0.1 s block.
  game::Level& StartLevel(int id) {
    WriteLevel(id);
    gc->LoadLevel(id, false);
    EXPECT_TRUE(gc->currentLevel) << "level " << id << " did not load";
    // Eight frames, just past the 0.1 s block, which is 6.4 frames long.
    Step(0.125f);
    return *gc->currentLevel;
  }
  // Looks up the current level on each call; references taken from it or from InLevel belong to
  // that level and end with it when another is loaded.
  game::Level& level() const { return *gc->currentLevel; }
  // The path starts below the level object, as in "Ring/Pose", and finds objects that are hidden
  // too.
  eng::GameObject& InLevel(std::string_view path) const {
    eng::Transform* t = level().transform().Find(path);
    EXPECT_NE(t, nullptr) << path;
    return t->gameObject();
  }
  template <class T>
  T& InLevel(std::string_view path) const {
    return *InLevel(path).GetComponent<T>();
  }
  game::Charactor& Hero() const { return *level().charactor; }

  // One frame; `feed` runs after the frame's input edges reset, as the program feeds events.
  void Tick(const std::function<void()>& feed = {}) {
    // Clears the edges of the frame before, so a press or release is seen as new for one frame.
    // Feeding before this call would lose the event.
    eng::Input::BeginFrame();
    if (feed) feed();
    scene.Tick(kFrame);
  }
  void Step(float seconds) {
    for (int i = 0; i < Frames(seconds); ++i) Tick();
  }
  // Rounds up to whole frames: 0.3 s is 19.2 frames and gives 20. The small subtraction keeps a
  // float error just above a whole number from adding a frame, so 0.5 s stays 32.
  static int Frames(float seconds) { return static_cast<int>(std::ceil(seconds / kFrame - 1e-4f)); }
  // Frames until `done` holds (false if it never does within `seconds`).
  bool StepUntil(const std::function<bool()>& done, float seconds = 5) {
    // The condition is tested before each frame, so one that already holds costs no time, and once
    // more after the last. The default 5 s allow 320 frames.
    for (int i = 0; i < Frames(seconds); ++i) {
      if (done()) return true;
      Tick();
    }
    return done();
  }

  // Pointer events at world points, one frame each.
  static float WindowX(eng::Vector2 p) { return 540 + p.x * kPixelsPerUnit; }
  // Window y grows downwards and world y upwards, hence the minus. The point (3, 0.5) becomes
  // pixel (840, 910).
  static float WindowY(eng::Vector2 p) { return 960 - p.y * kPixelsPerUnit; }
  void Press(eng::Vector2 p) {
    Tick([p] { eng::Input::PointerDown(WindowX(p), WindowY(p)); });
  }
  void Drag(eng::Vector2 p) {
    Tick([p] { eng::Input::PointerMove(WindowX(p), WindowY(p)); });
  }
  void Release(eng::Vector2 p) {
    Tick([p] { eng::Input::PointerUp(WindowX(p), WindowY(p)); });
  }
  // Press, one held frame at `p`, release there.
  void Shoot(eng::Vector2 p) {
    // The last of these three frames already fires, so on return the hand is under way.
    Press(p);
    Drag(p);
    Release(p);
  }
  // Shoots at `p`, which must catch a target, and plays up to the frame of the arrival.
  void ShootAndArrive(eng::Vector2 p) {
    Shoot(p);
    // The start of the swing must be waited for first: isFly is still false while the hand
    // travels, so the second wait alone would end at once.
    EXPECT_TRUE(StepUntil([this] { return level().isFly; }));
    EXPECT_TRUE(StepUntil([this] { return !level().isFly; }));
  }

  // How many one-shots of `clip` the effects source is playing now.
  int Playing(const std::shared_ptr<eng::AudioClip>& clip) const {
    int n = 0;
    // Matches by shared pointer, so the clip passed must be the object held by the sound manager.
    // A comparison yields 0 or 1, which is added.
    for (const auto& shot : sound->audioSource->ActiveOneShots()) n += shot.clip == clip;
    return n;
  }

  static bool Active(const eng::GameObject& go) { return go.activeInHierarchy(); }
  bool LineShown(const eng::Handle<eng::LineRenderer>& line) const {
    return line->gameObject().activeSelf();
  }

  // Declared first so that it is destroyed last, after the scene and the log capture.
  test::TempFolder folder;
  eng::LogCapture log;
  eng::Scene scene;
  // This pointer and those below are set by MakeGameScene, are null before it, and point to
  // objects that live in the scene.
  eng::Camera* camera = nullptr;
  eng::Transform* levelParent = nullptr;
  game::GameController* gc = nullptr;
  game::UIController* ui = nullptr;
  game::SoundManager* sound = nullptr;
  EventProbe* probe = nullptr;

 private:
  std::filesystem::path Assets() const { return folder.Path() / "assets"; }

  eng::LineRenderer& AimLine(eng::GameObject& parent, const std::string& name) {
    eng::GameObject& go = scene.CreateGameObject(name, &parent.transform(), false);
    // Hidden until the game shows it, so a line seen as active was switched on by the code under
    // test.
    go.SetActive(false);
    eng::LineRenderer& line = go.AddComponent<eng::LineRenderer>();
    // Two points: the tests read index 0 as the hand and 1 as the far end.
    line.SetPositionCount(2);
    return line;
  }

  template <class T>
  T& Screen(eng::GameObject& canvas, const std::string& name, bool active) {
    eng::GameObject& go = scene.CreateGameObject(name, &canvas.transform());
    // Set before the component is added, so a hidden screen is already inactive when its component
    // joins.
    go.SetActive(active);
    return go.AddComponent<T>();
  }

  // A shop with one item for each hat and skin, as the game's catalogue has.
  game::ShopPopup& MakeShop(eng::GameObject& canvas) {
    game::ShopPopup& shop = Screen<game::ShopPopup>(canvas, "ShopPopup", false);
    // Built from the enum's member list, so a hat added there gets its item without a change here.
    for (const auto& [hat, name] : eng::EnumMembers<game::HatType>::kList) {
      auto& item = scene.CreateGameObject(std::string(name), &shop.transform()).AddComponent<game::ShopHatItem>();
      item.Data.Type = hat;
      shop.shopHatItems.push_back(&item);
    }
    for (const auto& [skin, name] : eng::EnumMembers<game::SkinType>::kList) {
      auto& item = scene.CreateGameObject(std::string(name), &shop.transform()).AddComponent<game::ShopSkinItem>();
      item.Data.Type = skin;
      shop.shopSkinItems.push_back(&item);
    }
    return shop;
  }

  void MakeUi() {
    eng::GameObject& canvas = scene.CreateGameObject("Canvas");
    ui = &canvas.AddComponent<game::UIController>();
    // The one screen that starts visible; the popups are created hidden.
    ui->gamePlay = &Screen<game::GamePlay>(canvas, "GamePlay", true);
    ui->winPopup = &Screen<game::WinPopup>(canvas, "WinPopup", false);
    ui->losePopup = &Screen<game::LosePopup>(canvas, "LosePopup", false);
    ui->shopUnlockPopup = &Screen<game::ShopUnlockPopup>(canvas, "ShopUnlockPopup", false);
    ui->shopPopup = &MakeShop(canvas);
    ui->bottomBtn = &scene.CreateGameObject("BottomBtn", &canvas.transform());
  }

  void MakeSound() {
    eng::GameObject& go = scene.CreateGameObject("SoundManager");
    sound = &go.AddComponent<game::SoundManager>();
    sound->audioSource =
        &scene.CreateGameObject("Effects", &go.transform()).AddComponent<eng::AudioSource>();
    sound->backGroundSound =
        &scene.CreateGameObject("Music", &go.transform()).AddComponent<eng::AudioSource>();
    auto clip = [](const char* name) {
      // Loaded from the source tree and not from the scratch assets folder.
      return eng::AudioClip::LoadFromFile(std::filesystem::path(GRAPPLE_SOURCE_DIR) /
                                          "assets/Sounds" / name);
    };
    sound->shoot = clip("shoot.wav");
    sound->swing = clip("swing.wav");
    sound->endSwing = clip("endSwing.wav");
    sound->firework = clip("firework.wav");
  }
};

}  // namespace core_test
