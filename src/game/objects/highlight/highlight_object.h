#pragma once
// Outlines a level object while the aim line would catch it. Every highlightable object hears
// every "On_Highlight" (carrying the object to outline) and "On_Normalize" (outline nothing), so
// at most one is outlined at a time. A sprite swaps to the outline material; otherwise a skeletal
// animation swaps to its "skin-outline" skin and back to "skin-none".
#include <memory>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/render/material.h"

namespace eng {
class GameObject;
class SpriteRenderer;
class SkeletonAnimation;
}  // namespace eng

namespace game {

class HighlightObject final : public eng::Component {
 public:
  static constexpr const char* kOutlineSkin = "skin-outline";
  static constexpr const char* kNormalSkin = "skin-none";

  eng::Handle<eng::SpriteRenderer> _spriteRenderer;  // set: a sprite, and it wins over the skeleton
  std::shared_ptr<eng::Material> _outlineMaterial;   // shared, never copied
  eng::Handle<eng::SkeletonAnimation> _sleletonAnimation;
  std::shared_ptr<eng::Material> _preMat;  // the sprite's material at Start; restored when plain

  bool IsHighlight() const { return m_isHighlight; }
  void SetIsHighlight(bool value) { m_isHighlight = value; }

  // Each does nothing when the look is already the one asked for.
  void ActiveOutline();
  void DisableOutline();

  // Outlines this object when `obj` is its own scene object, and turns it plain otherwise.
  void OnHighlight(eng::GameObject* obj);
  void OnNormalize();

  // Listeners are registered at Start and removed at destruction.
  void Start() override;
  void OnDestroy() override;

  static void Describe(eng::Fields<HighlightObject>& f);

 private:
  void ShowSkin(const char* skin);

  bool m_isHighlight = false;
};

}  // namespace game
