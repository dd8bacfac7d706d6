#pragma once
// A scene with a game controller in play and a bare level for the level-object tests; the level
// is past its 0.1 s block when a test begins. Frames are 1/64 s, so delays made of quarters,
// halves and whole seconds land on whole frames and positions come out exact.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "game/core/game_controller/game_controller.h"
#include "game/core/level/level.h"
#include "game/foundation/callback.h"
#include "game/foundation/event_dispacher.h"
#include "game/foundation/event_name.h"

namespace objects_test {

inline constexpr float kFrame = 1.0f / 64;

// Counts the "GameFinish" events, that is how often a level was really ended.
class FinishProbe final : public eng::Component {
 public:
  int finishes = 0;
  void Awake() override {
    game::EventDispacher<>::AddListener(game::EventName::GameFinish, Callback());
  }
  void OnDestroy() override {
    game::EventDispacher<>::RemoveListener(game::EventName::GameFinish, Callback());
  }

 private:
  game::Callback<> Callback() { return game::Callback<>::Bind(this, &FinishProbe::OnFinish); }
  void OnFinish() { ++finishes; }
};

class ObjectsTest : public ::testing::Test {
 protected:
  ObjectsTest() {
    eng::Time::Reset();
    gc = &scene.CreateGameObject("GameController").AddComponent<game::GameController>();
    eng::GameObject& root = scene.CreateGameObject("Level");
    level = &root.AddComponent<game::Level>();
    gc->currentLevel = level;
    gc->currentLevelObject = &root;
    gc->currentState = game::State::Play;
    finish = &scene.CreateGameObject("FinishProbe").AddComponent<FinishProbe>();
    Step(0.125f);
    log.Clear();  // the bare level's complaint about its missing character
  }
  ~ObjectsTest() override { eng::Time::Reset(); }

  // A new object at `position`, made asleep so that `configure` can fill its fields (and make
  // children) before it wakes: components that act in OnEnable then see their authored values.
  template <class T>
  T& Spawn(const std::string& name, eng::Vector3 position,
           const std::function<void(T&)>& configure = {}, eng::Transform* parent = nullptr) {
    eng::GameObject& go = scene.CreateGameObject(name, parent, false);
    go.transform().SetLocalPosition(position);
    T& component = go.AddComponent<T>();
    if (configure) configure(component);
    scene.WakeTree(go);
    return component;
  }
  eng::GameObject& Make(const std::string& name, eng::Vector3 position = {},
                        eng::Transform* parent = nullptr) {
    eng::GameObject& go = scene.CreateGameObject(name, parent);
    go.transform().SetLocalPosition(position);
    return go;
  }
  eng::GameObject& Hidden(const std::string& name) {
    eng::GameObject& go = Make(name);
    go.SetActive(false);
    return go;
  }
  // A solid (or trigger) unit box far from everything, tagged as the character unless told.
  eng::BoxCollider2D& Body(const std::string& name, bool trigger,
                           const std::string& tag = "Charactor") {
    eng::GameObject& go = Make(name, kAway);
    go.SetTag(tag);
    auto& box = go.AddComponent<eng::BoxCollider2D>();
    box.isTrigger = trigger;
    return box;
  }
  // Moves `body` onto `spot` (or away) and plays the frame whose contact step sees it.
  void MoveTo(eng::Collider2D& body, const eng::GameObject& spot) {
    body.transform().SetPosition(spot.transform().position());
    Tick();
  }
  void MoveAway(eng::Collider2D& body) {
    body.transform().SetPosition(kAway);
    Tick();
  }

  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene.Tick(kFrame);
  }
  void Step(float seconds) { Tick(Frames(seconds)); }
  static int Frames(float seconds) { return static_cast<int>(std::lround(seconds / kFrame)); }

  static constexpr eng::Vector3 kAway{100, 100, 0};

  eng::LogCapture log;
  eng::Scene scene;
  game::GameController* gc = nullptr;
  game::Level* level = nullptr;
  FinishProbe* finish = nullptr;
};

}  // namespace objects_test
