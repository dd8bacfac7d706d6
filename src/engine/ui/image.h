#pragma once
// Pictures in the UI.
#include <memory>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace eng::ui {

// Canvas units per world unit of a sprite: a sprite of 100 pixels per unit shows one canvas
// unit per pixel of its picture at its native size (and so does a skeleton in the UI).
inline constexpr float kCanvasUnitsPerWorldUnit = 100;

// A sprite stretched over the rectangle, tinted by the colour; with no sprite, the rectangle in
// plain colour (panels, dim screens, fades).
class Image final : public Graphic {
 public:
  std::shared_ptr<Sprite> sprite;
  bool preserveAspect = false;  // fit the sprite inside the rectangle, placed by the pivot

  // Makes the rectangle the sprite's own size (anchors together, so the size is sizeDelta).
  void SetNativeSize();

  void DrawGraphic(DrawContext& screen, float groupAlpha) override;
  void AddLook(StateWords& out) const override;

  static void Describe(Fields<Image>& f);
};

// A texture given by code (a video frame, a render target) stretched over the rectangle.
class RawImage final : public Graphic {
 public:
  std::shared_ptr<Texture> texture;  // null draws nothing

  // Makes the rectangle one canvas unit per texel.
  void SetNativeSize();

  void DrawGraphic(DrawContext& screen, float groupAlpha) override;
  void AddLook(StateWords& out) const override;

  static void Describe(Fields<RawImage>& f);
};

}  // namespace eng::ui
