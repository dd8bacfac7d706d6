/*
 * Plays a skeleton animation as a UI graphic. Awake builds a skeleton and an animation state from
 * the same data, Update advances the state's time, LateUpdate applies it to the skeleton, and
 * DrawGraphic draws the resulting pose.
 */
#include "engine/ui/skeleton_graphic.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/draw_context.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/image.h"

namespace eng::ui {

// Empty data keeps both pointers non-null before Awake, so the accessors can dereference them.
// Awake replaces both objects, so references taken earlier do not survive it.
SkeletonGraphic::SkeletonGraphic()
    : m_skeleton(std::make_unique<eng::Skeleton>(SkeletonData::Empty())),
      m_state(std::make_unique<eng::AnimationState>(SkeletonData::Empty())) {}

void SkeletonGraphic::Awake() {
  Graphic::Awake();
  std::shared_ptr<const SkeletonData> data = skeletonData;
  if (!data) {
    Log::Error("ui: \"" + transform().Path() + "\": SkeletonGraphic has no skeleton data");
    data = SkeletonData::Empty();
  }
  m_skeleton = std::make_unique<eng::Skeleton>(data);
  m_state = std::make_unique<eng::AnimationState>(data);
  if (!initialSkinName.empty()) m_skeleton->SetSkin(initialSkinName);
  if (!animationName.empty()) m_state->SetAnimation(0, animationName, loop);
  // Poses the skeleton at once, so it can be drawn before its first regular LateUpdate.
  LateUpdate();
}

void SkeletonGraphic::Update() { m_state->Update(Time::deltaTime() * timeScale); }

void SkeletonGraphic::LateUpdate() {
  m_state->Apply(*m_skeleton);
  m_skeleton->UpdateWorldTransform();
}

void SkeletonGraphic::DrawGraphic(DrawContext& screen, float groupAlpha) {
  Color c = DrawColor(groupAlpha);
  if (c.a <= 0) return;
  constexpr float k = kCanvasUnitsPerWorldUnit;
  // The scale by k applies first, turning skeleton units into canvas units, and LocalToScreen then
  // places the result.
  DrawSkeleton(*m_skeleton, screen, LocalToScreen() * Affine2{k, 0, 0, k, 0, 0, 0}, c);
}

void SkeletonGraphic::AddLook(StateWords& out) const {
  Graphic::AddLook(out);
  out.Add(m_skeleton->CurrentSkin());
  // Covers what can differ between two poses: each slot's attachment, its colour and its bone's
  // world transform.
  for (const Slot& slot : m_skeleton->Slots()) {
    out.Add(m_skeleton->ShownAttachment(slot));
    out.Add(slot.color);
    out.Add(slot.GetBone().World());
  }
}

void SkeletonGraphic::Describe(Fields<SkeletonGraphic>& f) {
  f.Inherit<Graphic>()
      .Field("skeletonData", &SkeletonGraphic::skeletonData)
      .Field("initialSkinName", &SkeletonGraphic::initialSkinName)
      .Field("animationName", &SkeletonGraphic::animationName)
      .Field("loop", &SkeletonGraphic::loop)
      .Field("timeScale", &SkeletonGraphic::timeScale);
}

}  // namespace eng::ui
