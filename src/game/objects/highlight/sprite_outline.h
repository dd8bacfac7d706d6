#pragma once
// A self-contained outline for the sprite on its own object: the shared "Sprite-Outline"
// material, with this sprite's own width and colour in its per-renderer property block so the
// shared material is never changed.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"

namespace game {

class SpriteOutline final : public eng::Component {
 public:
  static constexpr const char* kMaterialName = "Sprite-Outline";

  eng::Color color;          // the outline colour
  float _outlineSize = 1;    // in the outline material's units
  std::shared_ptr<eng::Material> _preMat;  // the material when the object was last enabled

  // The sprite renderer of the own object, looked up while the cache holds none.
  eng::SpriteRenderer* spriteRenderer();
  // The outline material, loaded on first use and kept; a failed load is retried next time.
  static std::shared_ptr<eng::Material> defaultMaterial();

  void ActiveOutline();
  void DisableOutline();

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(eng::Fields<SpriteOutline>& f);

 private:
  eng::Handle<eng::SpriteRenderer> _spriteRenderer;
  static inline std::shared_ptr<eng::Material> _defaultMaterial;
};

}  // namespace game
