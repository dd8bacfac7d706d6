/*
 * Outlines a sprite by swapping its material and writing width and colour into the renderer's
 * property block. OnEnable saves the current material, and OnDisable puts it back, so the next
 * OnEnable does not save the outline as the plain look.
 */
#include "game/objects/highlight/sprite_outline.h"

#include "engine/core/game_object.h"

namespace game {

eng::SpriteRenderer* SpriteOutline::spriteRenderer() {
  if (!_spriteRenderer) _spriteRenderer = GetComponent<eng::SpriteRenderer>();
  return _spriteRenderer.Get();
}

std::shared_ptr<eng::Material> SpriteOutline::defaultMaterial() {
  if (!_defaultMaterial) _defaultMaterial = eng::Material::LoadAsset(kMaterialName);
  return _defaultMaterial;
}

void SpriteOutline::ActiveOutline() {
  eng::SpriteRenderer* sprite = spriteRenderer();
  if (!sprite) return;
  sprite->material = defaultMaterial();
  eng::MaterialPropertyBlock block;
  // The current block is read first, because setting a fresh one would drop properties already
  // stored on the renderer.
  sprite->GetPropertyBlock(block);
  block.SetFloat("_OutlineSize", _outlineSize);
  block.SetColor("_OutlineColor", color);
  sprite->SetPropertyBlock(block);
}

void SpriteOutline::DisableOutline() {
  // Only the material is restored; the outline values stay in the property block.
  if (eng::SpriteRenderer* sprite = spriteRenderer()) sprite->material = _preMat;
}

void SpriteOutline::OnEnable() {
  if (eng::SpriteRenderer* sprite = spriteRenderer()) _preMat = sprite->material;
}

void SpriteOutline::OnDisable() { DisableOutline(); }

void SpriteOutline::Describe(eng::Fields<SpriteOutline>& f) {
  f.Field("color", &SpriteOutline::color)
      .Field("_outlineSize", &SpriteOutline::_outlineSize)
      .Method("ActiveOutline", &SpriteOutline::ActiveOutline)
      .Method("DisableOutline", &SpriteOutline::DisableOutline);
}

}  // namespace game
