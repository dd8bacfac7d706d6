#pragma once
// Dresses one skeleton (the character in a level, on the home screen, in the shop) with the worn
// item of one kind: a hat is the attachment of the "hair-item" slot, a skin a skin of the
// skeleton, and a rope style the material of `_lineRenderer`. It dresses shortly after each
// enable (a hat 0.015 s, a skin or rope 0.01 s later, so on a skeleton with both the skin is set
// before the hat) and again whenever the shop announces a change, also while disabled. It reads
// the shop and never writes it.
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "game/settings/shop_types.h"

namespace eng {
class LineRenderer;
class Skeleton;
class SkeletonAnimation;
namespace ui {
class SkeletonGraphic;
}  // namespace ui
}  // namespace eng

namespace game {

class ShopEventListener final : public eng::Component {
 public:
  static constexpr float kHatDelay = 0.015f;
  static constexpr float kOtherDelay = 0.01f;

  ShopDataType _dataType = ShopDataType::Line;
  // Found on this object at start unless the kind is Line: a skeleton in the world or in the UI.
  eng::Handle<eng::SkeletonAnimation> _skeltonAnimation;
  eng::Handle<eng::ui::SkeletonGraphic> _skeletonGraphic;
  eng::Handle<eng::LineRenderer> _lineRenderer;  // the rope a Line listener dresses

  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

  void UpdateLine();
  void UpdateHat();
  void UpdateSkin();
  // Applies the worn item of `type` if that is this listener's kind.
  void UpdateData(ShopDataType type);

  static void Describe(eng::Fields<ShopEventListener>& f);

 private:
  void UpdateOwnKind() { UpdateData(_dataType); }
  eng::Skeleton* TargetSkeleton();
};

}  // namespace game
