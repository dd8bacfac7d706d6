#pragma once
// One page dot of a paged scroller: lit for the page shown.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"

namespace eng::ui {
class Image;
}  // namespace eng::ui

namespace game {

class DotItem final : public eng::Component {
 public:
  eng::Handle<eng::ui::Image> image;
  std::shared_ptr<eng::Sprite> enableSprite;
  std::shared_ptr<eng::Sprite> disableSprite;

  void SetActive(bool active);

  static void Describe(eng::Fields<DotItem>& f);
};

}  // namespace game
