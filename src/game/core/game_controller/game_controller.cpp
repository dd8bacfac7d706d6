/*
 * Runs a play from loading a level to its win, loss, skip or replay. LoadLevel swaps the level
 * object and sets currentState to Play; DoWin and DoLose set it back to Menu at once and bring up
 * their popups later through delayed calls. The level number moves on separately, in NextLevelData
 * and SkipLevelData, so what NextLevel and RePlayOnWin load depends on that having happened first.
 * Screens, sound and the bridge are looked up at each use, and their part is left out when they
 * are absent.
 */
#include "game/core/game_controller/game_controller.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/content/instantiate.h"
#include "engine/content/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/navigator.h"
#include "game/core/capture/image_capturing.h"
#include "game/core/game_controller/effect_complete.h"
#include "game/core/game_controller/game_screens.h"
#include "game/core/level/level.h"
#include "game/foundation/event_dispacher.h"
#include "game/foundation/event_name.h"
#include "game/foundation/task_util.h"
#include "game/services/bridge.h"
#include "game/settings/progress.h"
#include "game/settings/section_settings.h"
#include "game/sound/sound_manager.h"

namespace game {
namespace {

constexpr float kHintDelay = 0.25f;  // levels 1 and 2 show their hint by themselves
constexpr float kShopUnlockDelay = 0.5f;
constexpr float kFireworkDelay = 0.1f;
constexpr float kWinPopupDelay = 1;  // after the level's own 1 s win pose
constexpr float kLosePopupDelay = 2;

// Does nothing when there are no screens, so callers need not check.
void SetBottomBtnActive(bool active) {
  if (GameScreens* screens = GameScreens::Current()) screens->SetBottomBtnActive(active);
}

void HideLine(const eng::Handle<eng::LineRenderer>& line) {
  if (eng::LineRenderer* l = line.Get()) l->gameObject().SetActive(false);
}

// Level 3, then every fifth level after it.
bool OffersItemOn(int id) {
  // Gives 3, 8, 13 and so on; for 1 and 2 the remainders are -2 and -1, so neither matches.
  return id == 3 || (id - 3) % 5 == 0;
}

}  // namespace

void GameController::Awake() {
  eng::Input::SetMultiTouchEnabled(false);
  instance = this;
  // While a level in play has the keys, the menus' focus keeps away.
  eng::ui::UiNavigator::SetKeysElsewhere([] {
    // Looks the controller up at each call instead of capturing `this`, so the callback does not
    // depend on one controller staying alive.
    GameController* gc = instance.Get();
    Level* level = gc ? gc->currentLevel.Get() : nullptr;
    return level && level->TakesKeys();
  });
  if (unlockAllLevel) Progress::UnlockAllLevels();
}

void GameController::Start() {
  if (eng::ui::CanvasScaler* scaler = canvasScaler.Get())
    scaler->matchWidthOrHeight =
        CanvasMatchForAspect(CurrentScreenAspect(), scaler->matchWidthOrHeight);
  currentLevelID = SectionSettings::LastLevel();
}

void GameController::OnDestroy() {
  // Another controller may have woken before this one is destroyed; its instance and its key
  // callback must then stay in place.
  if (instance == eng::Handle<GameController>(this)) {
    instance = nullptr;
    eng::ui::UiNavigator::SetKeysElsewhere({});
  }
}

// Replaces the current level with the template for `id`. On failure the old level is already gone
// and the state falls back to Menu, but currentLevelID keeps its former value because it is set
// only after a Level was found.
void GameController::LoadLevel(int id, bool isPlayAdsLevel) {
  GameScreens* screens = GameScreens::Current();
  if (screens) screens->SetLevelTitle("LEVEL " + std::to_string(id));
  m_isPlayAdsLevel = isPlayAdsLevel;
  currentState = State::Play;
  std::string templateName = std::string(LevelPath) + std::to_string(id);
  DestroyLevel();
  HideAimLines();

  eng::GameObject* levelObject = eng::Instantiate(templateName, levelParent.Get());
  Level* level = levelObject ? levelObject->GetComponent<Level>() : nullptr;
  if (!level) {
    // The content should hold a template for every number; without one there is nothing to play.
    eng::Log::Error("game: level " + std::to_string(id) + " cannot be played: \"" + templateName +
                    "\" did not make an object with a Level");
    // The template made an object without a Level; it is removed here because no member refers to
    // it yet.
    if (levelObject) eng::Destroy(*levelObject);
    currentState = State::Menu;
    return;
  }
  currentLevelObject = levelObject;
  currentLevel = level;
  currentLevelID = id;
  // Noted at load time because the number alone cannot tell later: with 100 levels it reads 100
  // both after winning 99 and after winning 100. RePlayOnWin needs the difference.
  playBeforeLastLevel = id == SectionSettings::TotalLevel() - 1;

  if (id == 1 || id == 2) {
    SetBottomBtnActive(false);
    TaskUtil::DelayCall(*this, &GameController::UseHintOnCurrentLevel, kHintDelay);
  } else {
    SetBottomBtnActive(true);
  }
  if (Bridge* bridge = Bridge::Instance()) bridge->SendEventLoadLevel(currentLevelID);

  // CanOpen is asked first, on every load that is not a replay.
  if (!m_isReplayLevel && screens && screens->CanOpenShopUnlockPopup() && OffersItemOn(id))
    TaskUtil::DelayCall(*this, &GameController::OpenShopUnlockPopup, kShopUnlockDelay);
  // Cleared only after the check above has read it, so the flag covers a single load.
  m_isReplayLevel = false;
}

void GameController::DestroyLevel() {
  if (eng::GameObject* level = currentLevelObject.Get()) eng::Destroy(*level);
  currentLevelObject = nullptr;
  eng::Resources::UnloadUnusedAssets();
}

void GameController::DoWin() {
  Level* level = currentLevel.Get();
  // A win or a loss sets the state to Menu, so a second report of the end stops here.
  if (!level || currentState == State::Menu) return;
  EventDispacher<>::Dispatch(EventName::GameFinish);
  if (SoundManager* sound = SoundManager::instance.Get()) {
    sound->PauseMusicSound();
    sound->PlayAudioClip(sound->firework);
  }
  currentState = State::Menu;
  level->HideHint();
  HideAimLines();
  // The effect is captured as a handle and checked again when the delay ends, as it may be gone by
  // then.
  TaskUtil::Delay(
      *this,
      [fx = effectComplete] {
        if (EffectComplete* e = fx.Get()) e->PlayEffect();
      },
      kFireworkDelay);
  SetBottomBtnActive(false);
  // The popup follows in two steps: the level calls OnWinPoseDone after its pose, and that waits
  // kWinPopupDelay. With a 1 s pose the popup comes about 2 s after the win.
  level->Win(Callback<>::Bind(this, &GameController::OnWinPoseDone));
  EventDispacher<>::Dispatch(EventName::On_Normalize);
}

void GameController::DoLose() {
  Level* level = currentLevel.Get();
  // The level's own flags are checked too, so a level that has already ended cannot be lost while
  // the state still reads Play.
  if (!level || currentState == State::Menu || level->isWin || level->isLose) return;
  EventDispacher<>::Dispatch(EventName::GameFinish);
  level->Lose();
  level->HideHint();
  HideAimLines();
  if (SoundManager* sound = SoundManager::instance.Get()) sound->PauseMusicSound();
  currentState = State::Menu;
  SetBottomBtnActive(false);
  // There is no pose to wait for here, so one fixed delay leads straight to the popup.
  TaskUtil::DelayCall(*this, &GameController::ShowLosePopup, kLosePopupDelay);
  EventDispacher<>::Dispatch(EventName::On_Normalize);
}

void GameController::NextLevelData() {
  // A level played through an ad stands outside the normal order, so winning it changes neither
  // the progress nor the number.
  if (m_isPlayAdsLevel) return;
  // From here on the number names the level to play next, not the one just won.
  currentLevelID = Progress::Win(currentLevelID);
}

void GameController::SkipLevelData() {
  currentLevelID = Progress::Skip(currentLevelID);
}

// Loads nothing: the first level appears with the next LoadLevel.
void GameController::ReturnToFirstLevel() {
  currentLevelID = 1;
  DestroyLevel();
}

// The level object stays, but until the next load DoWin, DoLose and the hint, help and skip
// buttons do nothing.
void GameController::LeavePlay() {
  currentState = State::Menu;
}

void GameController::NextLevel() {
  // After an ad level currentLevelID still names that level, so the saved last level is taken to
  // get back to the normal order.
  LoadLevel(m_isPlayAdsLevel ? SectionSettings::LastLevel() : currentLevelID, false);
}

void GameController::RePlayOnWin() {
  // NextLevelData left the number alone for an ad level, so it can be loaded as it is.
  if (m_isPlayAdsLevel) {
    LoadLevel(currentLevelID, true);
    return;
  }
  // NextLevelData has moved the number on, except after the last level, where it stays.
  bool advanced = currentLevelID != SectionSettings::TotalLevel() || playBeforeLastLevel;
  // With 100 levels: after winning 5 the number is 6, so 5 is loaded; after 99 it is 100 with the
  // flag set, so 99 is loaded; after 100 it is 100 without the flag, so 100 is loaded again.
  LoadLevel(advanced ? currentLevelID - 1 : currentLevelID, false);
}

void GameController::RePlayOnLose() {
  // A loss does not move the number, so no step back is needed.
  LoadLevel(currentLevelID, m_isPlayAdsLevel);
}

void GameController::WatchHintVideo() {
  // The state is checked when the button is pressed; the reward comes later through the callback,
  // which looks the level up again.
  if (currentState != State::Play) return;
  if (Bridge* bridge = Bridge::Instance()) bridge->ShowRewardedAd(Callback<>::Bind(this, &GameController::OnHintVideoCompleted));
}

void GameController::OnHintVideoCompleted() {
  Level* level = currentLevel.Get();
  if (!level) return;  // the level went while the video played
  level->UseHint();
  if (Bridge* bridge = Bridge::Instance()) bridge->SendEventShowHint(currentLevelID);
}

void GameController::WatchHelpVideo() {
  if (currentState != State::Play) return;
  if (Bridge* bridge = Bridge::Instance()) bridge->ShowRewardedAd(Callback<>::Bind(this, &GameController::OnHelpVideoCompleted));
}

void GameController::OnHelpVideoCompleted() {
  if (Level* level = currentLevel.Get()) level->DestroyTraps();
}

void GameController::OnSkipLevelButtonClick() {
  if (currentState != State::Play) return;
  if (Bridge* bridge = Bridge::Instance()) bridge->ShowRewardedAd(Callback<>::Bind(this, &GameController::SkipNewLevel));
}

void GameController::SkipNewLevel() {
  if (m_isPlayAdsLevel) {
    LoadLevel(SectionSettings::LastLevel(), false);
    return;
  }
  // Skipping the last level leaves for the list; progress is not changed.
  if (currentLevelID == SectionSettings::TotalLevel()) {
    if (GameScreens* screens = GameScreens::Current()) screens->LeaveLastLevelForList();
    return;
  }
  // Reached only with a level after this one, so there is a next number to load.
  SkipToNextLevel();
}

// Unlike SkipNewLevel, this has no case of its own for the last level.
void GameController::SkipLevel() {
  if (m_isPlayAdsLevel) {
    LoadLevel(SectionSettings::LastLevel(), false);
    return;
  }
  SkipToNextLevel();
}

void GameController::SkipToNextLevel() {
  // Must come first: it moves currentLevelID to the number that the next line loads.
  SkipLevelData();
  LoadLevel(currentLevelID, false);
}

void GameController::PlaySoundHint() {
  if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayAudioClip(sound->hintButton);
}

void GameController::PlaySoundHelp() {}

void GameController::UpdateAimLine(eng::LineRenderer& line, eng::Vector3 startPos,
                                   eng::Vector3 endPos, bool isLink) {
  // Both ends need a point to be written to; a line that already has more keeps its count.
  if (line.positionCount() < 2) line.SetPositionCount(2);
  line.SetPosition(0, startPos);
  line.SetPosition(1, endPos);
  line.material = isLink ? aimLinkMaterial : aimDefaultMaterial;
}

float GameController::CurrentScreenAspect() {
  eng::Camera* camera = eng::Camera::main();
  // Rounding lets nearly equal screens compare as equal: 0.498 becomes 0.5, which
  // CanvasMatchForAspect treats as a case of its own. Without a camera the result is 0.
  return camera ? Round(camera->aspect(), 2) : 0;
}

float GameController::Round(float value, int digits) {
  const float scale = static_cast<float>(std::pow(10.0, digits));
  const float v = value * scale;
  double whole = 0;
  // The float converts to double exactly, so comparing the fraction with 0.5 is a true test for a
  // half.
  const double fraction = std::modf(static_cast<double>(v), &whole);
  const bool even = std::fmod(whole, 2.0) == 0;
  double result = 0;
  if (v >= 0)
    result = fraction == 0.5 ? (even ? whole : whole + 1) : std::floor(v + 0.5);
  else
    result = fraction == -0.5 ? (even ? whole : whole - 1) : std::ceil(v - 0.5);
  return static_cast<float>(result) / scale;
}

// An aspect of 0.46 gives 0 and 0.56 gives 1; exactly 0.5 keeps the authored match. This relies on
// the caller passing a rounded aspect.
float GameController::CanvasMatchForAspect(float aspect, float authored) {
  if (aspect < 0.5f) return 0;
  if (aspect > 0.5f) return 1;
  return authored;
}

// The form without a callback is the one Describe registers; the cast there picks it from the two
// overloads.
void GameController::CapturePose2() {
  CapturePose2(std::nullopt);
}

// Asks for the whole screen, from the bottom-left corner. The picture is taken at the end of the
// frame, so `onSaved` runs after this returns, and not at all when the capture fails.
void GameController::CapturePose2(ImageCapturing::Saved onSaved) {
  ImageCapturing* capturing = imageCapturing.Get();
  if (!capturing) {
    eng::Log::Error("game: no ImageCapturing linked; the picture is not taken");
    return;
  }
  const eng::RenderSystem* rs = gameObject().scene().FindService<eng::RenderSystem>();
  capturing->TakeLevelScreenshot({0, 0, rs ? rs->screenWidth() : eng::RenderSystem::kFallbackWidth,
                                  rs ? rs->screenHeight() : eng::RenderSystem::kFallbackHeight},
                                 std::move(onSaved));
}

void GameController::HideAimLines() {
  HideLine(aimFire);
  HideLine(aimLine);
  HideLine(aimLineFail);
}

void GameController::OnWinPoseDone() {
  TaskUtil::DelayCall(*this, &GameController::ShowWinPopup, kWinPopupDelay);
}

void GameController::ShowWinPopup() {
  if (GameScreens* screens = GameScreens::Current()) screens->ShowWinPopup();
}

void GameController::ShowLosePopup() {
  if (GameScreens* screens = GameScreens::Current()) screens->ShowLosePopup();
}

void GameController::UseHintOnCurrentLevel() {
  // Acts on whichever level is current when the delay ends, which need not be the one whose load
  // asked for the hint.
  if (Level* level = currentLevel.Get()) level->UseHint();
}

void GameController::OpenShopUnlockPopup() {
  if (GameScreens* screens = GameScreens::Current()) screens->OpenShopUnlockPopup();
}

// The names are plain strings, so renaming a member in the code does not rename its entry here.
void GameController::Describe(eng::Fields<GameController>& f) {
  f.Field("currentState", &GameController::currentState)
      .Field("currentLevel", &GameController::currentLevel)
      .Field("currentLevelObject", &GameController::currentLevelObject)
      .Field("levelParent", &GameController::levelParent)
      .Field("effectComplete", &GameController::effectComplete)
      .Field("canvasScaler", &GameController::canvasScaler)
      .Field("currentLevelID", &GameController::currentLevelID)
      .Field("imageCapturing", &GameController::imageCapturing)
      .Field("aimLine", &GameController::aimLine)
      .Field("aimLineFail", &GameController::aimLineFail)
      .Field("aimFire", &GameController::aimFire)
      .Field("aimDefaultMaterial", &GameController::aimDefaultMaterial)
      .Field("aimLinkMaterial", &GameController::aimLinkMaterial)
      .Field("playBeforeLastLevel", &GameController::playBeforeLastLevel)
      .Field("unlockAllLevel", &GameController::unlockAllLevel)
      .Method("DestroyLevel", &GameController::DestroyLevel)
      .Method("DoWin", &GameController::DoWin)
      .Method("DoLose", &GameController::DoLose)
      .Method("NextLevelData", &GameController::NextLevelData)
      .Method("NextLevel", &GameController::NextLevel)
      .Method("RePlayOnWin", &GameController::RePlayOnWin)
      .Method("RePlayOnLose", &GameController::RePlayOnLose)
      .Method("CapturePose2", static_cast<void (GameController::*)()>(&GameController::CapturePose2))
      .Method("WatchHintVideo", &GameController::WatchHintVideo)
      .Method("WatchHelpVideo", &GameController::WatchHelpVideo)
      .Method("OnSkipLevelButtonClick", &GameController::OnSkipLevelButtonClick)
      .Method("SkipNewLevel", &GameController::SkipNewLevel)
      .Method("SkipLevel", &GameController::SkipLevel)
      .Method("PlaySoundHint", &GameController::PlaySoundHint)
      .Method("PlaySoundHelp", &GameController::PlaySoundHelp);
}

}  // namespace game
