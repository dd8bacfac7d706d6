/*
 * Switches a page dot's image between its lit and unlit sprites; EpisodesScroller lights the dot
 * whose index matches the page.
 */
#include "game/ui/paged/dot_item.h"

#include "engine/ui/image.h"

namespace game {

void DotItem::SetActive(bool active) {
  if (eng::ui::Image* i = image.Get()) i->sprite = active ? enableSprite : disableSprite;
}

void DotItem::Describe(eng::Fields<DotItem>& f) {
  f.Field("image", &DotItem::image)
      .Field("enableSprite", &DotItem::enableSprite)
      .Field("disableSprite", &DotItem::disableSprite);
}

}  // namespace game
