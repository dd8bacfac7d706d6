#pragma once
#include <memory>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace eng {

// Draws a sprite at its object's transform, tinted by `color` and the material. With the
// outline material it first draws the silhouette in "_OutlineColor", "_OutlineSize" reference
// pixels wide (the property block's values over the material's).
class SpriteRenderer final : public Renderer {
 public:
  static constexpr float kDefaultOutlineSize = 1;

  std::shared_ptr<Sprite> sprite;  // null draws nothing
  Color color;
  bool flipX = false;  // mirrors about the pivot, not the transform
  bool flipY = false;

  void Draw(DrawContext& ctx) override;

  static void Describe(Fields<SpriteRenderer>& f);
};

}  // namespace eng
