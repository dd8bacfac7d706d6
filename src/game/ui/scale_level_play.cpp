/*
 * Turns the screen's proportions into a factor once, on waking, and shrinks the object by it on
 * narrow screens.
 */
#include "game/ui/scale_level_play.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/render/render_system.h"

namespace game {

void ScaleLevelPlay::Awake() {
  const eng::RenderSystem& screen = gameObject().scene().Service<eng::RenderSystem>();
  // The casts avoid integer division: 900 by 2000 gives 0.45, times 2 is 0.9.
  scaleheight = static_cast<float>(screen.screenWidth()) / static_cast<float>(screen.screenHeight()) * 2;
  if (scaleheight < 1) transform().SetLocalScale(transform().localScale() * scaleheight);
}

void ScaleLevelPlay::Describe(eng::Fields<ScaleLevelPlay>& f) {
  f.Field("scaleheight", &ScaleLevelPlay::scaleheight);
}

}  // namespace game
