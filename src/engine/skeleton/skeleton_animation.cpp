/*
 * Drives a skeleton through the frame and turns its pose into sprite draws. Initialize builds a
 * skeleton and an animation state from the same data; from then on the state is the source of the
 * pose and the skeleton holds the result. Drawing only reads that result, so the world transforms
 * must be updated before it runs. DrawSkeleton is a free function and can draw a skeleton that
 * belongs to no scene object.
 */
#include "engine/skeleton/skeleton_animation.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/draw_context.h"
#include "engine/render/sprite.h"

namespace eng {

// Starts on the shared empty data so the accessors have objects to return before Awake runs
// Initialize.
SkeletonAnimation::SkeletonAnimation()
    : m_skeleton(std::make_unique<eng::Skeleton>(SkeletonData::Empty())),
      m_state(std::make_unique<eng::AnimationState>(SkeletonData::Empty())) {}

void SkeletonAnimation::Initialize() {
  std::shared_ptr<const SkeletonData> data = skeletonData;
  if (!data) {
    Log::Error("skeleton: \"" + transform().Path() + "\" has no skeleton data");
    data = SkeletonData::Empty();
  }
  // References taken earlier from Skeleton() or AnimationState() dangle after these two lines.
  m_skeleton = std::make_unique<eng::Skeleton>(data);
  m_state = std::make_unique<eng::AnimationState>(data);
  if (!initialSkinName.empty()) m_skeleton->SetSkin(initialSkinName);
  if (!animationName.empty()) m_state->SetAnimation(0, animationName, loop);
  // Posing here makes bone positions valid at once, without waiting for the first LateUpdate.
  UpdatePose();
}

void SkeletonAnimation::UpdatePose() {
  // Apply changes the local pose and the next call derives world transforms from it; swapped, the
  // bones would lag one update behind.
  m_state->Apply(*m_skeleton);
  m_skeleton->UpdateWorldTransform();
}

Vector2 SkeletonAnimation::BoneWorldPosition(const Bone& bone) const {
  return transform().LocalToWorld().Apply(bone.WorldPosition()).xy();
}

void SkeletonAnimation::Awake() { Initialize(); }

void SkeletonAnimation::Update() { m_state->Update(Time::deltaTime() * timeScale); }

void SkeletonAnimation::LateUpdate() { UpdatePose(); }

void SkeletonAnimation::Draw(DrawContext& ctx) {
  DrawSkeleton(*m_skeleton, ctx, transform().LocalToWorld(), drawMaterial().color);
}

void SkeletonAnimation::Describe(Fields<SkeletonAnimation>& f) {
  f.Inherit<Renderer>()
      .Field("skeletonData", &SkeletonAnimation::skeletonData)
      .Field("initialSkinName", &SkeletonAnimation::initialSkinName)
      .Field("animationName", &SkeletonAnimation::animationName)
      .Field("loop", &SkeletonAnimation::loop)
      .Field("timeScale", &SkeletonAnimation::timeScale);
}

namespace {

// Calls `draw(sprite, attachmentToSpace, colour)` for every slot that shows a sprite, back to front.
template <class F>
void ForEachShownSprite(const Skeleton& skeleton, const Affine2& skeletonToSpace, Color tint, F&& draw) {
  for (const Slot& slot : skeleton.Slots()) {
    const SpriteAttachment* a = skeleton.ShownAttachment(slot);
    if (!a || !a->spriteAsset) continue;
    const Sprite& sprite = *a->spriteAsset;
    const Vector2 size = sprite.size();
    // A positive width stretches the sprite to that size: width 3 on a sprite 2 wide gives 1.5. A
    // width of 0 keeps the sprite's own size.
    const float sx = a->width > 0 && size.x > 0 ? a->width / size.x : 1;
    const float sy = a->height > 0 && size.y > 0 ? a->height / size.y : 1;
    const Affine2 local = detail::TranslateRotateScale(a->x, a->y, a->rotation, a->scaleX * sx, a->scaleY * sy);
    // Read the product right to left: sprite to bone, bone to skeleton, skeleton to the target
    // space.
    draw(sprite, skeletonToSpace * slot.GetBone().World() * local, Tinted(Tinted(slot.color, a->color), tint));
  }
}

}  // namespace

void DrawSkeleton(const Skeleton& skeleton, DrawContext& ctx, const Affine2& skeletonToSpace, Color tint) {
  const Skin* skin = skeleton.CurrentSkin();
  // Every silhouette goes down before any part, so one part's outline never crosses another part.
  if (const SkinOutline* outline = skin ? skin->Outline() : nullptr) {
    // The outline takes the tint but not the slot or attachment colours, which the lambda below
    // ignores.
    const Color color = Tinted(outline->color, tint);
    ForEachShownSprite(skeleton, skeletonToSpace, tint, [&](const Sprite& sprite, const Affine2& m, Color) {
      ctx.DrawSpriteOutline(sprite, m, outline->width, color);
    });
  }
  ForEachShownSprite(skeleton, skeletonToSpace, tint, [&](const Sprite& sprite, const Affine2& m, Color color) {
    ctx.DrawSprite(sprite, m, color);
  });
}

}  // namespace eng
