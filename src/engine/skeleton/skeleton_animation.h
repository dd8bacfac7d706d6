#pragma once
// The animated figure on a scene object: a Skeleton posed by an AnimationState each frame and
// drawn slot by slot through the object's transform (a negative scale mirrors it).
//
//   anim.AnimationState().SetAnimation(0, "z-fly-up", true);
//   anim.Skeleton().SetSkin("skin-outline");
//   anim.Skeleton().SetSlotsToSetupPose();
//   float length = anim.Skeleton().Data().FindAnimation("win")->Duration();
//
// Frame: Update advances the tracks by the scaled frame time and fires their events; LateUpdate
// poses the skeleton, so an animation set anywhere earlier in the frame shows in that frame.
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/renderer.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_data.h"

namespace eng {

class SkeletonAnimation final : public Renderer {
 public:
  std::shared_ptr<SkeletonData> skeletonData;  // null: an empty figure, after an error line
  std::string initialSkinName;                 // empty: the default skin alone
  std::string animationName;                   // set on track 0 at start; empty: the setup pose
  bool loop = false;
  float timeScale = 1;  // multiplies the game's frame time; 0 holds the animation still

  SkeletonAnimation();

  // Remakes the skeleton and its tracks from the fields above (Awake does this). Listeners on
  // the old animation state are dropped with it.
  void Initialize();

  eng::Skeleton& Skeleton() { return *m_skeleton; }
  const eng::Skeleton& Skeleton() const { return *m_skeleton; }
  eng::AnimationState& AnimationState() { return *m_state; }

  // Applies the tracks and updates the bones' world transforms now; LateUpdate does it anyway.
  void UpdatePose();
  // Where a bone's origin is in the world (its skeleton-space position through the object).
  Vector2 BoneWorldPosition(const Bone& bone) const;

  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void Draw(DrawContext& ctx) override;

  static void Describe(Fields<SkeletonAnimation>& f);

 private:
  std::unique_ptr<eng::Skeleton> m_skeleton;
  std::unique_ptr<eng::AnimationState> m_state;
};

// Draws a posed skeleton in any space (a camera's world, a UI rectangle): `skeletonToSpace`
// maps skeleton space into the context's space, `tint` multiplies every colour.
void DrawSkeleton(const Skeleton& skeleton, DrawContext& ctx, const Affine2& skeletonToSpace, Color tint = {});

}  // namespace eng
