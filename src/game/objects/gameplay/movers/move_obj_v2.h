#pragma once
// Carries its object back and forth between two points (Yoyo), or along one leg over and over
// (Restart), at a constant speed with waits at the ends. It can stand still while the character
// flies ("On_PauseMove" / "On_ResumeMove") and stop when the level ends ("GameFinish"); after a
// pause it finishes the interrupted leg from where it stands and goes on in the Yoyo cycle.
#include <string_view>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/tasks/sequence.h"
#include "engine/tasks/sequence_runner.h"

namespace game {

class MoveObjV2 final : public eng::Component {
 public:
  enum class AnimationType { Yoyo = 0, Restart = 1 };
  enum class FlipEnum { X = 0, Y = 1, Both = 2 };

  float startDelay = 0.25f;  // seconds from Start to the first movement
  // Local positions, authored as offsets from the object's starting local position; Start adds
  // that position to both.
  eng::Vector3 pos1;
  eng::Vector3 pos2;
  float moveSpeed = 0;          // units per second, every leg
  float delayBetweenMoves = 0;  // seconds: the whole wait at an end point
  AnimationType animationType = AnimationType::Yoyo;
  bool flipWhenReturn = false;  // mirror at each end point of a Yoyo cycle
  FlipEnum flip = FlipEnum::X;
  bool stopWhenPlayerFly = false;
  bool stopWhenGameFinish = false;

  // Run-time state.
  eng::SequenceHandle movementSequence;  // the running movement; null while paused or not started
  bool isMoveToPos1 = false;             // the leg most recently started heads for pos1

  // Listeners of the event bus.
  void PauseMovement();
  void ResumeMovement();
  // Mirrors the local scale along `flip`.
  void Flip();

  void Start() override;
  void OnDestroy() override;

  static void Describe(eng::Fields<MoveObjV2>& f);

 private:
  void StartMovement();

  // Sequence bodies take a handle of the mover and resolve it after every wait; the runner
  // resumes them only while the mover, their host, is alive and active.
  static eng::Sequence MoveObject(eng::Handle<MoveObjV2> self, eng::Vector3 startPos,
                                  eng::Vector3 endPos);
  // Half the end-point wait, the flip when asked, the other half.
  static eng::Sequence EndPointWait(eng::Handle<MoveObjV2> self);
  static eng::Sequence MoveObjectYoyo(eng::Handle<MoveObjV2> self);
  static eng::Sequence MoveObjectRestart(eng::Handle<MoveObjV2> self);
  static eng::Sequence ContinueMoveObjectLoop(eng::Handle<MoveObjV2> self);

  bool m_movementStarted = false;  // the start delay has passed
};

}  // namespace game

template <>
struct eng::EnumMembers<game::MoveObjV2::AnimationType> {
  static constexpr std::pair<game::MoveObjV2::AnimationType, std::string_view> kList[] = {
      {game::MoveObjV2::AnimationType::Yoyo, "Yoyo"},
      {game::MoveObjV2::AnimationType::Restart, "Restart"}};
};

template <>
struct eng::EnumMembers<game::MoveObjV2::FlipEnum> {
  static constexpr std::pair<game::MoveObjV2::FlipEnum, std::string_view> kList[] = {
      {game::MoveObjV2::FlipEnum::X, "X"},
      {game::MoveObjV2::FlipEnum::Y, "Y"},
      {game::MoveObjV2::FlipEnum::Both, "Both"}};
};
