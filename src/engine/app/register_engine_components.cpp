/*
 * Fills a component registry with the engine's own types, then lets the UI module add its own.
 */
#include "engine/app/register_engine_components.h"

#include "engine/audio/audio_source.h"
#include "engine/core/component_type.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tween_animation.h"
#include "engine/video/video_player.h"
#include "engine/ui/register_ui_components.h"

namespace eng {

void RegisterEngineComponents(ComponentRegistry& registry) {
  // Each Add returns something the next can be called on, so a new type is one more link in the
  // chain, with its header included above.
  registry.Add<Transform>()
      .Add<Camera>()
      .Add<SpriteRenderer>()
      .Add<LineRenderer>()
      .Add<ParticleSystem>()
      .Add<BoxCollider2D>()
      .Add<CircleCollider2D>()
      .Add<PolygonCollider2D>()
      .Add<EdgeCollider2D>()
      .Add<AudioSource>()
      .Add<SkeletonAnimation>()
      .Add<TweenAnimation>()
      .Add<video::VideoPlayer>();
  // UI types are listed in their own module.
  ui::RegisterUiComponents(registry);
}

}  // namespace eng
