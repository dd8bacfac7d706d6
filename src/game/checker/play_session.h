#pragma once
// One headless play of a level: a scene of its own made from "Scenes/Play", the level loaded
// into it through the game controller, frames stepped by hand at the headless frame time and
// the primary pointer fed with window pixels converted from world points through the main
// camera, the way the program feeds real pointer events and world-unit replay events.
#include <functional>
#include <string>
#include <vector>

#include "engine/app/replay.h"

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace eng {
class Camera;
}  // namespace eng

namespace game {

class GameController;
class Level;
class Link;

class PlaySession {
 public:
  static constexpr float kFrame = 1.0f / 60;  // the program's headless frame time
  static constexpr const char* kSceneName = "Scenes/Play";

  // Loads the scene and level `id`; check loaded() before playing.
  explicit PlaySession(int id);

  // The scene and a level with its character are there to play.
  bool loaded() const;
  GameController& controller() const;
  Level& level() const;
  // Seconds of game time since the level was loaded.
  float PlayTime() const;

  // One frame; `feed` runs between the frame's input edges and the frame, as window events do.
  void Tick(const std::function<void()>& feed = {});
  void Wait(float seconds);
  // Frames until `done` holds; false if it does not within `seconds`.
  bool WaitUntil(const std::function<bool()>& done, float seconds);

  // Pointer events at a world point, one frame each.
  void Press(eng::Vector2 world);
  void Drag(eng::Vector2 world);
  void Release(eng::Vector2 world);
  // Every pointer event so far, in world units at the program's frame times: as a --replay
  // file it plays the same game from a --level start.
  const std::vector<eng::ReplayEvent>& events() const { return m_events; }

  // The level takes a press now: in play, unblocked, nothing flying, not ended.
  bool Ready() const;
  // Where the grappling hand starts from.
  eng::Vector2 HandPoint() const;
  // The point to aim at to catch `link`: the middle of its collider.
  static eng::Vector2 AimPoint(const Link& link);
  // The first thing a shot towards `point` would meet within reach, on the level's hit
  // layers; null when there is none.
  const eng::GameObject* FirstHit(eng::Vector2 point) const;
  // The view's half extents and its centre in world units.
  eng::Vector2 HalfView() const;
  eng::Vector2 ViewCenter() const;
  const eng::Scene& scene() const { return m_scene; }

 private:
  void FeedPointer(eng::ReplayEvent::Kind kind, void (*event)(float, float), eng::Vector2 world);

  eng::Scene m_scene;
  eng::Handle<eng::Camera> m_camera;
  eng::Handle<GameController> m_controller;
  eng::Handle<Level> m_level;
  float m_loadTime = 0;
  std::vector<eng::ReplayEvent> m_events;
};

}  // namespace game
