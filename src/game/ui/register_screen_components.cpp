/*
 * Hands the component types of the level list, the result popups, the paged scroller and a few
 * single widgets to the caller's registry in one chained call.
 */
#include "game/ui/register_screen_components.h"

#include "game/ui/author_overlay.h"
#include "game/ui/level_select/cell_view.h"
#include "game/ui/level_select/level_cell_view.h"
#include "game/ui/level_select/list_level.h"
#include "game/ui/paged/dot_item.h"
#include "game/ui/paged/episodes_scroller.h"
#include "game/ui/popup/lose_popup.h"
#include "game/ui/popup/no_thank_popup.h"
#include "game/ui/popup/win_popup.h"
#include "game/ui/reduced_motion_button.h"

namespace game {

void RegisterScreenComponents(eng::ComponentRegistry& registry) {
  // LevelRowCellView and CrossAdsCellView have no header named after them above; they come in
  // through the other includes.
  registry.Add<ListLevel>()
      .Add<LevelCellView>()
      .Add<LevelRowCellView>()
      .Add<CrossAdsCellView>()
      .Add<WinPopup>()
      .Add<LosePopup>()
      .Add<NoThankPopup>()
      .Add<EpisodesScroller>()
      .Add<DotItem>()
      .Add<ReducedMotionButton>()
      .Add<AuthorOverlay>();
}

}  // namespace game
