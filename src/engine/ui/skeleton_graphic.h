#pragma once
// An animated skeleton drawn in the UI (the home screen's logo): the skeleton's origin sits on
// the object's pivot and one skeleton unit is kCanvasUnitsPerWorldUnit canvas units, before the
// object's own scale. Raycasts hit its rectangle.
#include <memory>
#include <string>

#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/ui/graphic.h"

namespace eng::ui {

class SkeletonGraphic final : public Graphic {
 public:
  std::shared_ptr<SkeletonData> skeletonData;  // null: nothing drawn, after an error line
  std::string initialSkinName;                 // empty: the default skin alone
  std::string animationName;                   // set on track 0 when it wakes; empty: the setup pose
  bool loop = false;
  float timeScale = 1;  // multiplies the game's frame time; 0 holds it still

  SkeletonGraphic();

  eng::Skeleton& Skeleton() { return *m_skeleton; }
  eng::AnimationState& AnimationState() { return *m_state; }

  void Awake() override;
  void Update() override;      // advances the tracks
  void LateUpdate() override;  // poses the skeleton, so animations set this frame show in it
  void DrawGraphic(DrawContext& screen, float groupAlpha) override;
  void AddLook(StateWords& out) const override;  // the pose as it stands

  static void Describe(Fields<SkeletonGraphic>& f);

 private:
  std::unique_ptr<eng::Skeleton> m_skeleton;
  std::unique_ptr<eng::AnimationState> m_state;
};

}  // namespace eng::ui
