#include "game/checker/play_session.h"

#include <cmath>
#include <vector>

#include "engine/content/instantiate.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/camera.h"
#include "game/core/charactor/charactor.h"
#include "game/core/game_controller/game_controller.h"
#include "game/core/level/level.h"
#include "game/core/link/link.h"
#include "game/services/bridge.h"

namespace game {
namespace {

// Every play starts from the same generator state, so a retried play repeats the earlier one
// exactly up to the moment it does something else.
constexpr uint64_t kSeed = 1;

// Loads the level from its Start on the first frame, after the game controller's, as the
// program's start in a level does from the UI controller's Start: the level then starts and
// updates on that same frame, and a recorded play replays on the very same frames.
class StartInLevel final : public eng::Component {
 public:
  int id = 0;
  void Start() override {
    if (GameController* controller = GameController::instance.Get()) controller->LoadLevel(id, false);
  }
};

}  // namespace

PlaySession::PlaySession(int id) {
  eng::Time::Reset();
  eng::Input::Reset();
  eng::Random::InitState(kSeed);
  ResetServiceInstances();
  if (!eng::Instantiate(kSceneName)) return;
  m_camera = eng::Camera::main();
  m_controller = GameController::instance.Get();
  if (!m_camera || !m_controller) return;
  eng::Input::SetScreenSize(m_camera->pixelWidth(), m_camera->pixelHeight());
  m_scene.CreateGameObject("StartInLevel").AddComponent<StartInLevel>().id = id;
  Tick();
  m_level = m_controller->currentLevel;
  m_loadTime = eng::Time::time();
}

bool PlaySession::loaded() const { return static_cast<bool>(m_level); }
GameController& PlaySession::controller() const { return *m_controller; }
Level& PlaySession::level() const { return *m_level; }

float PlaySession::PlayTime() const { return eng::Time::time() - m_loadTime; }

void PlaySession::Tick(const std::function<void()>& feed) {
  eng::Input::BeginFrame();
  if (feed) feed();
  m_scene.Tick(kFrame);
}

void PlaySession::Wait(float seconds) {
  const float until = eng::Time::time() + seconds;
  while (eng::Time::time() < until - kFrame / 2) Tick();
}

bool PlaySession::WaitUntil(const std::function<bool()>& done, float seconds) {
  const float until = eng::Time::time() + seconds;
  while (!done()) {
    if (eng::Time::time() >= until) return false;
    Tick();
  }
  return true;
}

void PlaySession::FeedPointer(eng::ReplayEvent::Kind kind, void (*event)(float, float), eng::Vector2 world) {
  // The time the program's frame loop gives this frame, in the same float sum.
  const float frameTime = eng::Time::unscaledTime() + kFrame;
  m_events.push_back({frameTime, kind, true, world.x, world.y, {}});
  Tick([this, event, world] {
    const eng::Vector3 screen = m_camera->WorldToScreenPoint({world.x, world.y, 0});
    event(screen.x, static_cast<float>(eng::Input::screenHeight()) - screen.y);
  });
}

void PlaySession::Press(eng::Vector2 world) { FeedPointer(eng::ReplayEvent::Kind::Down, &eng::Input::PointerDown, world); }
void PlaySession::Drag(eng::Vector2 world) { FeedPointer(eng::ReplayEvent::Kind::Move, &eng::Input::PointerMove, world); }
void PlaySession::Release(eng::Vector2 world) { FeedPointer(eng::ReplayEvent::Kind::Up, &eng::Input::PointerUp, world); }

bool PlaySession::Ready() const {
  const Level& lv = level();
  return controller().currentState == State::Play && !lv.blockLevel && !lv.isFire && !lv.isFly && !lv.IsFinished();
}

eng::Vector2 PlaySession::HandPoint() const {
  const Charactor* ch = level().charactor.Get();
  return ch && ch->handPos ? ch->handPos->position().xy() : eng::Vector2{};
}

eng::Vector2 PlaySession::AimPoint(const Link& link) {
  const auto* collider = link.gameObject().GetComponent<eng::Collider2D>();
  return collider && collider->enabled() ? collider->bounds().center() : link.transform().position().xy();
}

const eng::GameObject* PlaySession::FirstHit(eng::Vector2 point) const {
  const eng::Vector2 hand = HandPoint();
  const eng::Vector2 end = hand + (point - hand).Normalized() * level().maxDistance;
  const std::vector<eng::RaycastHit2D> hits =
      eng::Physics2D::LinecastAll(hand, end, static_cast<uint32_t>(level().hitLayer));
  return hits.empty() ? nullptr : &hits.front().collider->gameObject();
}

eng::Vector2 PlaySession::HalfView() const {
  const float half = m_camera->orthographicSize;
  return {half * m_camera->aspect(), half};
}

eng::Vector2 PlaySession::ViewCenter() const { return m_camera->transform().position().xy(); }

}  // namespace game
