/*
 * Adds the component types of level objects to a registry supplied by the caller, one statement
 * per group: movers, traps, show and hide behaviours, then the scenery theme. The mover sources
 * contain no registration of their own, so a new mover needs both its include and an Add here.
 */
#include "game/objects/gameplay/register_object_components.h"

#include "game/objects/gameplay/movers/follow_obj.h"
#include "game/objects/gameplay/movers/move_obj.h"
#include "game/objects/gameplay/movers/move_obj_v2.h"
#include "game/objects/gameplay/movers/move_trap.h"
#include "game/objects/gameplay/showhide/call_skeleton_box.h"
#include "game/objects/gameplay/showhide/delay_animation.h"
#include "game/objects/gameplay/showhide/on_off_bounding_box.h"
#include "game/objects/gameplay/showhide/show_hide_obj.h"
#include "game/objects/gameplay/showhide/show_hide_on_enable.h"
#include "game/objects/gameplay/showhide/show_hide_when_collide.h"
#include "game/objects/gameplay/showhide/show_obj.h"
#include "game/objects/gameplay/traps/piranha_trap.h"
#include "game/objects/gameplay/traps/scale_trap.h"
#include "game/objects/gameplay/traps/target_effect.h"
#include "game/objects/gameplay/traps/trap_camera.h"
#include "game/objects/gameplay/traps/trap_laze.h"
#include "game/objects/gameplay/traps/trap_saw.h"
#include "game/objects/scenery/scenery_theme.h"

namespace game {

// Takes the registry by reference and adds to it in place, so the caller keeps ownership and there
// is no result to check.
void RegisterObjectComponents(eng::ComponentRegistry& registry) {
  registry.Add<MoveObjV2>().Add<MoveTrap>().Add<MoveObj>().Add<FollowObj>();
  registry.Add<TrapSaw>()
      .Add<TargetEffect>()
      .Add<PiranhaTrap>()
      .Add<ScaleTrap>()
      .Add<Trap_Camera>()
      .Add<Trap_Laze>();
  // The chain relies on what Add returns accepting another Add.
  registry.Add<ShowHideObj>()
      .Add<ShowObj>()
      .Add<ShowHideOnEnable>()
      .Add<ShowHideWhenCollide>()
      .Add<OnOffBoundingBox>()
      .Add<CallSkeletonBox>()
      .Add<DelayAnimation>();
  registry.Add<SceneryTheme>();
}

}  // namespace game
