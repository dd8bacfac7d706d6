#pragma once
// The drawing API that renderers, skeletons, particles and the UI share. A context maps its own
// space to device pixels: world units for a camera, engine screen pixels (origin bottom-left,
// y up) for the screen. Shapes are textured or coloured triangles; a textured quad that stays a
// rectangle on screen is drawn as a copy instead, which the software renderer does much faster.
#include <optional>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/transform.h"

struct SDL_Texture;
struct SDL_Vertex;

namespace eng {

class RenderDevice;
class Sprite;
class Texture;
class ImageTexture;

struct Vertex {
  Vector2 position;  // in the context's space
  Vector2 uv;        // 0..1 across the texture, v down from its top row
  Color color;       // multiplies the texture (or is the colour when there is none)
};

class DrawContext {
 public:
  // Heights are compared with this one to size things given in reference pixels (outlines).
  static constexpr float kReferenceHeight = 1920;

  // `spaceToDevice` maps the context's space to pixels of the current target (top-left origin),
  // which is `targetHeight` pixels tall.
  DrawContext(RenderDevice& device, const Affine2& spaceToDevice, int targetHeight);
  ~DrawContext();  // out of line, like the move: SDL_Vertex is only complete in the .cpp
  DrawContext(DrawContext&&) noexcept;
  // Engine screen pixels on the device's screen.
  static DrawContext ForScreen(RenderDevice& device);

  RenderDevice& device() const { return m_device; }
  const Affine2& spaceToDevice() const { return m_toDevice; }
  // Target pixels per pixel of the 1080×1920 reference screen.
  float referenceScale() const { return m_referenceScale; }
  // Target pixels per unit of the context's space (the map's scale, as a length).
  float pixelsPerUnit() const;

  // Triangles, three indices each. `texture` may be null for plain colour.
  void DrawGeometry(Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices);
  // The sprite's quad around its pivot, through `localToSpace`; a flip mirrors it about the pivot.
  void DrawSprite(const Sprite& sprite, const Affine2& localToSpace, Color color, bool flipX = false,
                  bool flipY = false);
  // The sprite's silhouette grown by `widthAtReference` reference pixels, in `color`; draw the
  // sprite over it to get an outline.
  void DrawSpriteOutline(const Sprite& sprite, const Affine2& localToSpace, float widthAtReference, Color color,
                         bool flipX = false, bool flipY = false);
  // The rectangle [min, max] of local space, through `localToSpace`.
  void FillQuad(const Affine2& localToSpace, Vector2 min, Vector2 max, Color color);
  void FillCircle(Vector2 centre, float radius, Color color);

 private:
  // Where a quad of local space lands as an SDL copy: dst and angle for SDL, with the mirroring
  // it needs. Nothing when the map shears it (then it is drawn as triangles).
  struct Placement {
    float x, y, width, height;  // the upright rectangle before turning, device pixels
    double angle;               // degrees, clockwise on the device
    float originX, originY;     // the turning point, from the rectangle's corner
    bool mirrorX, mirrorY;
  };
  static std::optional<Placement> Place(const Affine2& localToDevice, Vector2 min, Vector2 max);
  void Copy(ImageTexture& picture, const Placement& p, Color color);
  // Two textured or coloured triangles for a sheared quad.
  void DrawQuadTriangles(Texture* texture, const Affine2& localToDevice, Vector2 min, Vector2 max, Color color);

  RenderDevice& m_device;
  Affine2 m_toDevice;
  float m_referenceScale;
  std::vector<SDL_Vertex> m_scratch;
};

}  // namespace eng
