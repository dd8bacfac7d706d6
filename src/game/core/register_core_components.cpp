/*
 * Hands the gameplay component types to the caller's registry in one chain, each Add continuing
 * from the result of the one before. Tutorial is included although it has no behaviour, because it
 * is a component type too.
 */
#include "game/core/register_core_components.h"

#include "game/core/capture/image_capturing.h"
#include "game/core/charactor/charactor.h"
#include "game/core/game_controller/effect_complete.h"
#include "game/core/game_controller/game_controller.h"
#include "game/core/hint/level_hint.h"
#include "game/core/input/input_manager.h"
#include "game/core/level/level.h"
#include "game/core/link/link.h"
#include "game/core/tutorial/tutorial.h"

namespace game {

void RegisterCoreComponents(eng::ComponentRegistry& registry) {
  registry.Add<GameController>()
      .Add<EffectComplete>()
      .Add<Level>()
      .Add<Charactor>()
      .Add<Tutorial>()
      .Add<Link>()
      .Add<LevelHint>()
      .Add<InputManager>()
      .Add<ImageCapturing>();
}

}  // namespace game
