#pragma once
// The single controller of the game scene: loads levels by number, knows whether the game is in
// play, ends a level as won or lost with its effects and delays, and moves the player's progress.
#include <memory>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/core/capture/image_capturing.h"

namespace eng {
class LineRenderer;
class Material;
class GameObject;
class Transform;
}  // namespace eng

namespace eng::ui {
class CanvasScaler;
}  // namespace eng::ui

namespace game {

class Level;
class EffectComplete;

enum class State { Menu = 0, Play = 1 };

class GameController final : public eng::Component {
 public:
  // Its Start reads LastLevel into currentLevelID before the UI controller routes the player.
  static constexpr int kExecutionOrder = -100;
  static constexpr std::string_view LevelPath = "Levels/Level";

  // Set when it wakes, null once it is gone.
  static inline eng::Handle<GameController> instance;

  State currentState = State::Menu;
  eng::Handle<Level> currentLevel;
  eng::Handle<eng::GameObject> currentLevelObject;
  eng::Handle<eng::Transform> levelParent;
  eng::Handle<EffectComplete> effectComplete;
  eng::Handle<eng::ui::CanvasScaler> canvasScaler;  // its match is set from the screen at start
  int currentLevelID = 0;
  eng::Handle<ImageCapturing> imageCapturing;
  eng::Handle<eng::LineRenderer> aimLine;
  eng::Handle<eng::LineRenderer> aimLineFail;  // kept hidden
  eng::Handle<eng::LineRenderer> aimFire;
  std::shared_ptr<eng::Material> aimDefaultMaterial;
  std::shared_ptr<eng::Material> aimLinkMaterial;
  bool playBeforeLastLevel = false;
  bool unlockAllLevel = false;

  // The level in play was opened from the level list beyond the player's progress.
  bool IsPlayAdsLevel() const { return m_isPlayAdsLevel; }
  void SetIsPlayAdsLevel(bool value) { m_isPlayAdsLevel = value; }
  // Set by the lose popup's replay just before it reloads; cleared by every LoadLevel.
  bool IsReplayLevel() const { return m_isReplayLevel; }
  void SetIsReplayLevel(bool value) { m_isReplayLevel = value; }
  static bool LargeScreen() { return CurrentScreenAspect() > 1; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void LoadLevel(int id, bool isPlayAdsLevel);
  void DestroyLevel();
  void DoWin();
  void DoLose();
  // Moves progress after a win; the win popup calls it when it opens.
  void NextLevelData();
  // Moves progress past the level in play after its skip (the lose popup's skip by video).
  void SkipLevelData();
  // After the last level: the number goes back to 1 and the level object goes.
  void ReturnToFirstLevel();
  // Ends the Play state: the player can no longer aim.
  void LeavePlay();
  void NextLevel();
  void RePlayOnWin();
  void RePlayOnLose();
  // The rewarded aids, bound to the in-game bar's buttons: each shows a rewarded video in Play
  // and applies its aid only once the reward is earned.
  void WatchHintVideo();  // the numbered markers
  void WatchHelpVideo();  // the traps go
  void OnSkipLevelButtonClick();
  // The skip after its video: on to the next level, or from the last one to the level list.
  void SkipNewLevel();
  // The skip without a video; on the last level it reloads it.
  void SkipLevel();
  void PlaySoundHint();
  void PlaySoundHelp();
  void UpdateAimLine(eng::LineRenderer& line, eng::Vector3 startPos, eng::Vector3 endPos,
                     bool isLink);
  // The main camera's width over height, to two decimals; 0 without a camera.
  static float CurrentScreenAspect();
  // Half to even at `digits` decimals.
  static float Round(float value, int digits);
  // The canvas match (0 width, 1 height) for a screen aspect; `authored` at exactly 0.5.
  static float CanvasMatchForAspect(float aspect, float authored);
  // A picture of the whole screen area; `onSaved` gets the file's path once it is written.
  void CapturePose2();
  void CapturePose2(ImageCapturing::Saved onSaved);

  static void Describe(eng::Fields<GameController>& f);

 private:
  void HideAimLines();
  void OnWinPoseDone();
  void ShowWinPopup();
  void ShowLosePopup();
  void UseHintOnCurrentLevel();
  void OnHintVideoCompleted();
  void OnHelpVideoCompleted();
  // The common end of both skips: the stored progress moves past this level, the next one loads.
  void SkipToNextLevel();
  void OpenShopUnlockPopup();

  bool m_isPlayAdsLevel = false;
  bool m_isReplayLevel = false;
};

}  // namespace game

template <>
struct eng::EnumMembers<game::State> {
  static constexpr std::pair<game::State, std::string_view> kList[] = {{game::State::Menu, "Menu"},
                                                                       {game::State::Play, "Play"}};
};
