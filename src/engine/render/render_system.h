#pragma once
// Draws the scene once a frame: every enabled camera by depth, then the screen overlays (the UI).
// With no device set nothing is drawn, so logic tests need none.
#include <vector>

#include "engine/core/scene.h"

namespace eng {

class Camera;
class DrawContext;
class RenderDevice;
class Renderer;

// Something drawn in screen space over every camera's picture, such as a UI canvas.
class ScreenOverlay {
 public:
  virtual ~ScreenOverlay() = default;
  virtual void DrawOverlay(DrawContext& screen) = 0;
};

class RenderSystem final : public SceneService {
 public:
  static constexpr FramePhase kPhase = FramePhase::Draw;
  // The portrait reference screen: used for sizes when there is no device.
  static constexpr int kFallbackWidth = 1080;
  static constexpr int kFallbackHeight = 1920;

  explicit RenderSystem(Scene& scene) : m_scene(scene) {}

  // The device must outlive its use here; null stops drawing.
  void SetDevice(RenderDevice* device) { m_device = device; }
  RenderDevice* device() const { return m_device; }
  // Off: the frame step draws nothing (headless runs that need no pixels); Render still draws,
  // so captures work.
  void SetFrameDrawing(bool on) { m_frameDrawing = on; }
  int screenWidth() const;
  int screenHeight() const;

  // Overlays are drawn in the order they were added; remove one before it is destroyed.
  void AddOverlay(ScreenOverlay& overlay);
  void RemoveOverlay(ScreenOverlay& overlay);

  // Enabled cameras add themselves; in the order they were enabled.
  void AddCamera(Camera& camera);
  void RemoveCamera(Camera& camera);
  const std::vector<Camera*>& Cameras() const { return m_cameras; }

  void Step() override;
  // Draws one camera into its target now.
  void Render(Camera& camera);
  // The renderers `camera` draws, in drawing order.
  std::vector<Renderer*> VisibleRenderers(const Camera& camera) const;

 private:
  Scene& m_scene;
  RenderDevice* m_device = nullptr;
  bool m_frameDrawing = true;
  std::vector<ScreenOverlay*> m_overlays;
  std::vector<Camera*> m_cameras;
};

}  // namespace eng
