#pragma once
// Raises and lowers a fish through a water line without end: it turns down at posUp, turns up at
// posDown and rests there 2 s, its collider is on only above the water line while rising (off
// below it while sinking), and it alternates two pictures. It goes on after the level ends.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/tasks/sequence.h"

namespace eng {
class Collider2D;
class Sprite;
class SpriteRenderer;
class Transform;
}  // namespace eng

namespace game {

class PiranhaTrap final : public eng::Component {
 public:
  static constexpr float kRestTime = 2;  // seconds at the bottom, whatever delayMove says

  float delayMove = 2;      // seconds from Start to the first movement
  float moveSpeed = 0.25f;  // units per second along the fish's own up axis
  eng::Handle<eng::Transform> posUp;
  eng::Handle<eng::Transform> posDown;
  eng::Handle<eng::Transform> posZero;  // the water line
  eng::Handle<eng::SpriteRenderer> fish;
  std::shared_ptr<eng::Sprite> fishSprite1;
  std::shared_ptr<eng::Sprite> fishSprite2;
  eng::Handle<eng::Collider2D> fishCollider;
  float direction = 1;           // run-time: +1 rising, -1 sinking
  float timeSwapSprite = 0.25f;  // seconds between two pictures
  float currentTime = 0;         // run-time: countdown to the next picture

  void Start() override;

  static void Describe(eng::Fields<PiranhaTrap>& f);

 private:
  void StartFish();
  // One frame's move; true when the fish has just turned up at the bottom and must rest.
  bool Move(eng::Transform& body, float dt);
  void SwitchWaterLine(const eng::Transform& body);
  void SwapPicture(eng::SpriteRenderer& renderer, float dt);
  // Runs once per frame without end; resolves the trap after every wait (it is the host).
  static eng::Sequence FishLoop(eng::Handle<PiranhaTrap> self);
};

}  // namespace game
