/*
 * Holds the steps that the win and lose popups have in common, as free functions without state of
 * their own. On opening, the popups use them to shrink the finished level into its frame, start
 * the button animations, pick a title and schedule the rating check; on closing, to reset the
 * buttons. Scene objects come in as handles and screens are found through the UI controller, and a
 * missing one makes the step do less or nothing.
 */
#include "game/ui/popup/popup_steps.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/tween/motion.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/foundation/task_util.h"
#include "game/ui/game_play.h"
#include "game/ui/home.h"
#include "game/ui/level_select/list_level.h"
#include "game/ui/rate/rate_controller.h"
#include "game/ui/ui_controller.h"

namespace game {

namespace {

// The frame's anchors around the shrunken view: levels fill the view's height, times the
// holder's own scale (below 1 on screens taller than 1:2); the view's width is what showed.
void FitFrame(eng::ui::RectTransform& frame, const eng::Transform& holder) {
  const eng::Camera* camera = eng::Camera::main();
  if (!camera) return;
  // The level's tween sets its local scale, so the holder's scale multiplies on top: a holder at
  // 0.8 gives 0.625 * 0.8 = 0.5 of the view's half height.
  const float scale = kFinishedLevelScale * holder.lossyScale().y;
  // Example with orthographic size 5, aspect 0.5 and a holder at 1: the half extents are 1.5625 by
  // 3.125, so around y = 1.5 the frame spans -1.625 to 4.625. For a camera centred on the origin
  // that is 0.3375 to 0.9625 of the screen height, and 0.1875 to 0.8125 of its width.
  const eng::Vector3 half{camera->orthographicSize * camera->aspect() * kFinishedLevelScale,
                          camera->orthographicSize * scale, 0};
  const eng::Vector3 min = camera->WorldToScreenPoint(kFinishedLevelPosition - half);
  const eng::Vector3 max = camera->WorldToScreenPoint(kFinishedLevelPosition + half);
  const eng::Vector2 screen{static_cast<float>(camera->pixelWidth()),
                            static_cast<float>(camera->pixelHeight())};
  frame.SetAnchors({min.x / screen.x, min.y / screen.y}, {max.x / screen.x, max.y / screen.y});
  // With the anchors carrying the whole rectangle, a leftover offset or size would shift or pad
  // the frame.
  frame.SetAnchoredPosition({0, 0});
  frame.SetSizeDelta({0, 0});
}

}  // namespace

void ShowFinishedLevel(const eng::Handle<eng::GameObject>& levelPlay,
                       const eng::Handle<eng::ui::RectTransform>& frame) {
  eng::GameObject* holder = levelPlay.Get();
  if (!holder || holder->transform().childCount() == 0) return;
  eng::Transform& level = *holder->transform().GetChild(0);
  // Both tweens start together; the move ends after 0.5 s and the scaling 0.3 s later. The frame
  // below is fitted at once to where they end, not to where the level is now.
  eng::DoMove(level, kFinishedLevelPosition, eng::Motion::Seconds(kFinishedLevelMoveSeconds));
  eng::DoScale(level, kFinishedLevelScale, eng::Motion::Seconds(kFinishedLevelScaleSeconds));
  if (eng::ui::RectTransform* f = frame.Get()) FitFrame(*f, holder->transform());
}

void DisplayButtons(const std::vector<eng::Handle<eng::Transform>>& buttons) {
  for (const eng::Handle<eng::Transform>& button : buttons)
    if (eng::Transform* t = button.Get()) eng::TweenAnimation::Restart(t->gameObject(), "Display");
}

void HideButtons(const std::vector<eng::Handle<eng::Transform>>& buttons) {
  for (const eng::Handle<eng::Transform>& button : buttons)
    if (eng::Transform* t = button.Get()) {
      eng::Tween::Kill(*t);  // a "Display" still under way would grow it again
      t->SetLocalScale({0, 0, 0});
    }
}

void ShowRandomLine(const eng::Handle<eng::ui::Text>& text, const std::vector<std::string>& lines,
                    const char* popupName) {
  if (lines.empty()) {
    eng::Log::Error(std::string("ui: ") + popupName + " has no tittleRandoms; its title stays");
    return;
  }
  // The upper bound is taken as exclusive: six lines give 0 to 5. The draw comes before the text
  // is looked up, so the shared generator advances even when there is no text.
  const int r = eng::Random::Range(0, static_cast<int>(lines.size()));
  if (eng::ui::Text* t = text.Get()) t->text = lines[static_cast<size_t>(r)];
}

void CheckRateLater(float seconds) {
  RateController* rate = RateController::instance.Get();
  // The delay is started on the controller's own component, so an inactive or disabled one is
  // passed over.
  if (!rate || !rate->isActiveAndEnabled()) return;
  TaskUtil::Delay(
      *rate,
      [] {
        // Looked up again because the controller may have gone during the wait.
        if (RateController* r = RateController::instance.Get()) r->CheckRateStatus();
      },
      seconds);
}

// Like the two lookups below, gives null both without a controller and without a link, so one test
// is enough for the caller.
GamePlay* LinkedGamePlay() {
  UIController* ui = UIController::instance.Get();
  return ui ? ui->gamePlay.Get() : nullptr;
}

Home* LinkedHome() {
  UIController* ui = UIController::instance.Get();
  return ui ? ui->home.Get() : nullptr;
}

ListLevel* LinkedListLevel() {
  UIController* ui = UIController::instance.Get();
  return ui ? ui->listLevel.Get() : nullptr;
}

}  // namespace game
