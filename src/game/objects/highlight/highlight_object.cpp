/*
 * Switches one object between its plain and outlined look in answer to two broadcast events. The
 * event handlers only decide which look is wanted; ActiveOutline and DisableOutline compare that
 * with m_isHighlight and touch the sprite or the skeleton only on a real change. Start has to run
 * first, since it saves the material that DisableOutline puts back.
 */
#include "game/objects/highlight/highlight_object.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/foundation/event_dispacher.h"
#include "game/foundation/event_name.h"

namespace game {
namespace {

// Start and OnDestroy both build their callback here, so the one removed names the same object and
// method as the one added.
Callback<eng::GameObject*> HighlightListener(HighlightObject* self) {
  return Callback<eng::GameObject*>::Bind(self, &HighlightObject::OnHighlight);
}
Callback<> NormalizeListener(HighlightObject* self) {
  return Callback<>::Bind(self, &HighlightObject::OnNormalize);
}

}  // namespace

void HighlightObject::Start() {
  // Read before the listeners are added, so no highlight event can swap in the outline material
  // first and have it saved as the plain one.
  if (eng::SpriteRenderer* sprite = _spriteRenderer.Get()) _preMat = sprite->material;
  EventDispacher<eng::GameObject*>::AddListener(EventName::On_Highlight, HighlightListener(this));
  EventDispacher<>::AddListener(EventName::On_Normalize, NormalizeListener(this));
}

void HighlightObject::OnDestroy() {
  EventDispacher<eng::GameObject*>::RemoveListener(EventName::On_Highlight, HighlightListener(this));
  EventDispacher<>::RemoveListener(EventName::On_Normalize, NormalizeListener(this));
}

void HighlightObject::OnHighlight(eng::GameObject* obj) {
  // Compared by address, so a null obj matches no object and turns this one plain.
  if (obj == &gameObject()) ActiveOutline();
  else DisableOutline();
}

void HighlightObject::OnNormalize() {
  if (m_isHighlight) DisableOutline();
}

void HighlightObject::ActiveOutline() {
  if (m_isHighlight) return;
  m_isHighlight = true;
  if (eng::SpriteRenderer* sprite = _spriteRenderer.Get()) sprite->material = _outlineMaterial;
  else ShowSkin(kOutlineSkin);
}

void HighlightObject::DisableOutline() {
  if (!m_isHighlight) return;
  m_isHighlight = false;
  if (eng::SpriteRenderer* sprite = _spriteRenderer.Get()) sprite->material = _preMat;
  else ShowSkin(kNormalSkin);
}

void HighlightObject::ShowSkin(const char* skin) {
  eng::SkeletonAnimation* animation = _sleletonAnimation.Get();
  // With neither a sprite nor a skeleton set nothing is drawn differently, though m_isHighlight
  // has still changed.
  if (!animation) return;
  animation->Skeleton().SetSkin(skin);
  // Slots keep their old attachments until reset: without this the new skin shows next pose.
  animation->Skeleton().SetSlotsToSetupPose();
}

void HighlightObject::Describe(eng::Fields<HighlightObject>& f) {
  f.Field("_spriteRenderer", &HighlightObject::_spriteRenderer)
      .Field("_outlineMaterial", &HighlightObject::_outlineMaterial)
      .Field("_sleletonAnimation", &HighlightObject::_sleletonAnimation);
}

}  // namespace game
