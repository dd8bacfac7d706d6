#pragma once
// The play logic of one loaded level, on the root of every level template: reads the pointer,
// aims, fires the grappling hand, swings the character to a caught link target and plays the
// win and lose poses. Delayed steps are hosted here so that they die with the level.
//
// Besides the drag, an aim can be held without the pointer: turned by the keys (Left/Right, in
// fine steps with Fine), pointed by the pad's stick, moved to the next link target in reach
// (Next), or, with tap-to-aim on, left by a tap on a target. It draws the same line and marker,
// fires through the same steps as a release, and takes input only when a press would.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/foundation/callback.h"

namespace eng {
class GameObject;
class SkeletonAnimation;
class Sprite;
class SpriteRenderer;
}  // namespace eng

namespace game {

class Charactor;
class InputManager;
class LevelHint;
class LevelSound;
class Link;

class Level final : public eng::Component {
 public:
  static constexpr float kHandSpeed = 15;  // world units per second, hand and character alike
  static constexpr float kArriveDistance = 0.01f;
  // Turning a held aim, degrees: one step per key press, then, once held past the delay, a steady
  // turn per second; the fine ones with Fine held.
  static constexpr float kTurnStep = 3;
  static constexpr float kFineTurnStep = 0.5f;
  static constexpr float kTurnRepeatDelay = 0.25f;
  static constexpr float kTurnSpeed = 90;
  static constexpr float kFineTurnSpeed = 15;
  static constexpr float kStickDeadZone = 0.4f;  // of the stick's full deflection
  // A press and release no further apart than this (world units) is a tap.
  static constexpr float kTapDistance = 0.25f;

  eng::Handle<LevelSound> levelSound;  // else the first among the children at start
  bool isWin = false;
  bool isLose = false;
  bool blockLevel = true;  // presses ignored; cleared 0.1 s after start
  eng::Handle<eng::GameObject> hint;
  eng::Handle<eng::GameObject> tutorial;
  std::vector<eng::Handle<eng::GameObject>> traps;
  eng::Handle<InputManager> inputManager;
  eng::Handle<eng::SkeletonAnimation> ncSkeleton;
  eng::Handle<game::Charactor> charactor;
  eng::Handle<eng::GameObject> talkObj;
  bool revertX = false;
  eng::Handle<eng::GameObject> aimDefaultObj;
  eng::Handle<eng::GameObject> aimLinkObj;
  eng::Handle<eng::SpriteRenderer> handSprite;
  std::shared_ptr<eng::Sprite> handOpenSprite;
  float maxDistance = 5;
  int hitLayer = 0;  // layer bit mask
  std::vector<eng::Handle<eng::GameObject>> offWins;
  std::vector<eng::Handle<eng::GameObject>> showWins;
  std::vector<eng::Handle<eng::GameObject>> offLoses;
  std::vector<eng::Handle<eng::GameObject>> showLoses;
  eng::Vector3 targetPosFire;
  eng::Vector3 targetPosFly;
  float angle = 0;  // degrees from +x, in (-180, 180]
  std::string fly_Down_Anim = "z-fly-down";
  std::string fly_Up_Anim = "z-fly-up";
  std::string fly_Horizontal_Anim = "z-fly-left-right";
  eng::Handle<Link> currentLink;
  bool isMousePressed = false;
  bool link = false;
  bool isFire = false;
  bool isFly = false;
  float timeHideTalkObj = 0;  // seconds spent in play since the level was made
  eng::Handle<LevelHint> levelHint;

  void Start() override;
  void Update() override;

  void MouseDown();
  void MouseEnter();
  void MouseUp();
  // Plays the win pose and calls `callback` 1 s later; nothing once the level has ended.
  void Win(Callback<> callback);
  void Lose();
  void ShowPose2(bool isWin);
  bool IsFinished() const { return isWin || isLose; }
  // The keys and the pad are the level's now: in play, not ended, nothing over the play field.
  bool TakesKeys() const;
  void StopFlying();
  void ShowTalkObj();
  void HideTutorial();
  void UseHint();
  void HideHint();
  void DestroyTraps();

  bool IsFly() const { return isFly; }
  void SetIsFly(bool value) { isFly = value; }
  game::Charactor* Charactor() const;
  void SetCharactor(game::Charactor* value);

  // The swing animation for an aim angle in degrees.
  const std::string& SwingAnimation(float degrees) const;

  static void Describe(eng::Fields<Level>& f);

 private:
  void ReadInput();
  void MoveHand();
  void Fly();
  void DrawAimFire();
  void StartSwing();
  void Miss();
  void FaceTowards(eng::Vector2 pointer);
  // The aim from the hand towards `point`: the line cast, the markers, the line and the facing.
  void AimAt(eng::Vector2 point);
  // Shoots the hand along the current aim.
  void Fire();
  bool TakesPress() const;
  void ReadHeldAim();
  void TurnHeldAim(float turn);
  void HoldAimAt(eng::Transform* target, eng::Vector2 world);
  // The next link target within reach counter-clockwise from the held aim, with its aim point.
  eng::Transform* NextTarget(eng::Vector2& point) const;
  eng::Vector2 HeldAimPoint() const;
  // A release in tap-to-aim: true when it aims (keeping the aim for the next tap) rather than fires.
  bool TapAims();
  void HideAim();
  void Unblock();
  void BeginFlight();
  void LoseAfterMiss();
  // Runs `step` on this level `seconds` later; the call dies with the level.

  bool m_aimedSincePress = false;  // a held frame has aimed since the last press
  // The aim held without the pointer: towards a point on a target (followed as it moves), else
  // along m_heldAngle.
  bool m_aimHeld = false;
  float m_heldAngle = 90;
  eng::Handle<eng::Transform> m_heldTarget;
  eng::Vector3 m_heldLocal;      // the aim point in the target's space
  float m_turnHeldSeconds = 0;
  eng::Handle<eng::GameObject> m_aimHit;     // the first thing the last aim met
  eng::Handle<eng::GameObject> m_tapTarget;  // what the last tap aimed at, in tap-to-aim
};

}  // namespace game
