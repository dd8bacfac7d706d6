#include "game/ui/paged/episodes_scroller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/tween/motion.h"
#include "engine/ui/event_system.h"
#include "engine/ui/scroll_rect.h"
#include "game/core/input/input_manager.h"
#include "game/ui/paged/dot_item.h"
#include "game/ui/paged/easing_function.h"

namespace game {

void EpisodesScroller::Awake() {
  if (eng::ui::ScrollRect* view = scrollRect.Get())
    view->AddValueChangedListener(
        *this, [self = eng::Handle<EpisodesScroller>(this)](eng::Vector2 changed) {
          if (self) self->OnValueChanged(changed);
        });
  else
    eng::Log::Error("ui: EpisodesScroller \"" + transform().Path() +
                    "\" has no scrollRect; it pages nothing");
}

void EpisodesScroller::Start() {
  Init();
}

void EpisodesScroller::Init() {
  maxItems = 3;
  spaceBetween = 0.5f;
  halfSpaceBetween = 0.25f;
}

bool EpisodesScroller::PressIsOnScroller() const {
  const InputManager* input = inputManager.Get();
  if (!input) return false;
  // The pager is a UI element: the press is looked up among the UI elements under it, not the
  // play field's colliders.
  for (eng::GameObject* hit : eng::ui::UiEventSystem::RaycastAll(input->fingerDown.xy()))
    if (hit->GetComponentInParent<EpisodesScroller>()) return true;
  return false;
}

void EpisodesScroller::MouseDown() {
  if (!PressIsOnScroller()) return;
  isMousePressed = true;
  eng::StopSequence(fixedPositionGlide);
  fixedPositionGlide = {};
}

void EpisodesScroller::OnValueChanged(eng::Vector2) {
  eng::ui::ScrollRect* view = scrollRect.Get();
  if (!view || fixedPositionGlide.IsRunning()) return;
  const float pos = view->horizontalNormalizedPosition();
  const float here = spaceBetween * static_cast<float>(itemIndex);
  if (pos > here + kPageTolerance)
    nextIndex = std::min(itemIndex + 1, maxItems - 1);
  else if (pos < here - kPageTolerance)
    nextIndex = std::max(itemIndex - 1, 0);
  else
    nextIndex = itemIndex;
  view->SetHorizontalNormalizedPosition(std::clamp(pos, -halfSpaceBetween, 1 + halfSpaceBetween));
}

void EpisodesScroller::MouseUp() {
  if (!isMousePressed) return;
  itemIndex = nextIndex;
  const float dest = spaceBetween * static_cast<float>(itemIndex);
  eng::ui::ScrollRect* view = scrollRect.Get();
  if (view && view->horizontalNormalizedPosition() != dest) {
    ActiveDot(nextIndex);
    if (eng::Motion::Reduced())
      view->SetHorizontalNormalizedPosition(dest);  // a cut to the page, not a glide
    else
      fixedPositionGlide = eng::StartSequence(*this, FixedPosition(dest));
  }
  isMousePressed = false;
}

eng::Sequence EpisodesScroller::FixedPosition(float dest) {
  // Across waits only handles: the scroller or its view may go between two frames.
  const eng::Handle<EpisodesScroller> self(this);
  const eng::Handle<eng::ui::ScrollRect> view = scrollRect;
  const float start = view ? view->horizontalNormalizedPosition() : dest;
  float elapsed = 0;
  while (true) {
    EpisodesScroller* pager = self.Get();
    if (!pager) co_return;
    if (elapsed >= pager->speed) {
      pager->ActiveDot(pager->nextIndex);
      pager->fixedPositionGlide = {};
      co_return;
    }
    elapsed += eng::Time::deltaTime();
    if (eng::ui::ScrollRect* v = view.Get())
      v->SetHorizontalNormalizedPosition(
          EasingFunction::EaseOutCubic(start, dest, elapsed / pager->speed));
    // Before the frame's late updates, so the scroll view reports each step while the glide
    // still runs (and ignores it). Written at the end of the frame, the last step would be
    // reported in the next frame, after a press that stopped the glide, and turn the pager back.
    co_await eng::NextFrame();
  }
}

void EpisodesScroller::ActiveDot(int index) {
  for (size_t i = 0; i < dots.size(); ++i)
    if (DotItem* dot = dots[i].Get()) dot->SetActive(static_cast<int>(i) == index);
}

void EpisodesScroller::Describe(eng::Fields<EpisodesScroller>& f) {
  f.Field("inputManager", &EpisodesScroller::inputManager)
      .Field("scrollRect", &EpisodesScroller::scrollRect)
      .Field("speed", &EpisodesScroller::speed)
      .Field("itemIndex", &EpisodesScroller::itemIndex)
      .Field("nextIndex", &EpisodesScroller::nextIndex)
      .Field("dots", &EpisodesScroller::dots)
      .Field("isMousePressed", &EpisodesScroller::isMousePressed)
      .Method("Init", &EpisodesScroller::Init)
      .Method("MouseDown", &EpisodesScroller::MouseDown)
      .Method("MouseUp", &EpisodesScroller::MouseUp);
}

}  // namespace game
