#pragma once
// The play logic of one loaded level, on the root of every level template: reads the pointer,
// aims, fires the grappling hand, swings the character to a caught link target and plays the
// win and lose poses. Delayed steps are hosted here so that they die with the level.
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
  void Unblock();
  void BeginFlight();
  void LoseAfterMiss();
  // Runs `step` on this level `seconds` later; the call dies with the level.

  bool m_aimedSincePress = false;  // a held frame has aimed since the last press
};

}  // namespace game
