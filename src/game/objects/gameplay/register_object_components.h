#pragma once
#include "engine/core/component_type.h"

namespace game {

// Adds the movers (MoveObjV2, MoveTrap, MoveObj, FollowObj), the traps (TrapSaw, TargetEffect,
// PiranhaTrap, ScaleTrap, Trap_Camera, Trap_Laze) and the show/hide behaviours (ShowHideObj,
// ShowObj, ShowHideOnEnable, ShowHideWhenCollide, OnOffBoundingBox, CallSkeletonBox,
// DelayAnimation), and the play scene's backdrop switch (SceneryTheme).
void RegisterObjectComponents(eng::ComponentRegistry& registry);

}  // namespace game
