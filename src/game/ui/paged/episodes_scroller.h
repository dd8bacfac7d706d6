#pragma once
// Turns a horizontal scroll view into a pager of three pages: it drags freely, and when the
// finger lifts it glides to the neighbouring page in the drag's direction (at most one page per
// drag, whatever its length) while a row of dots marks the page.
//
// Bound in the scene: MouseDown and MouseUp to the InputManager's press and release notices.
// The scroll view's value-changed notice is taken in Awake.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tasks/sequence_runner.h"

namespace eng::ui {
class ScrollRect;
}  // namespace eng::ui

namespace game {

class DotItem;
class InputManager;

class EpisodesScroller final : public eng::Component {
 public:
  // A position this close to the settled page's is still on it.
  static constexpr float kPageTolerance = 0.005f;

  eng::Handle<InputManager> inputManager;
  eng::Handle<eng::ui::ScrollRect> scrollRect;
  float speed = 0.5f;              // seconds of the glide to a page
  int itemIndex = 0;               // the page settled on
  int nextIndex = 0;               // the page the current drag points to
  float spaceBetween = 0.5f;       // normalized distance between two pages
  float halfSpaceBetween = 0.25f;  // how far the view may go past either end
  int maxItems = 3;
  eng::SequenceHandle fixedPositionGlide;
  std::vector<eng::Handle<DotItem>> dots;  // one per page, in page order
  bool isMousePressed = false;

  void Init();
  void MouseDown();
  void MouseUp();
  void OnValueChanged(eng::Vector2 changed);
  void ActiveDot(int index);
  // The glide to normalized position `dest`, a sequence hosted here.
  eng::Sequence FixedPosition(float dest);

  void Awake() override;
  void Start() override;

  static void Describe(eng::Fields<EpisodesScroller>& f);

 private:
  // Whether the press that InputManager saw lies on a paged scroller.
  bool PressIsOnScroller() const;
};

}  // namespace game
