/*
 * Builds each frame from the registered cameras and overlays, held as plain pointers whose objects
 * must stay alive until removed. Step records overlay draws, then camera draws, and swaps the two
 * ranges before ending the frame. Each camera goes through Render, which takes a freshly filtered
 * and sorted list from VisibleRenderers. Render can also be called outside Step, so it sets and
 * resets the target itself.
 */
#include "engine/render/render_system.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/draw_context.h"
#include "engine/render/render_device.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"

namespace eng {
int RenderSystem::screenWidth() const { return m_device ? m_device->width() : kFallbackWidth; }
int RenderSystem::screenHeight() const { return m_device ? m_device->height() : kFallbackHeight; }

void RenderSystem::AddOverlay(ScreenOverlay& overlay) { m_overlays.push_back(&overlay); }

// Erases every entry for this overlay, so one call undoes repeated adds.
void RenderSystem::RemoveOverlay(ScreenOverlay& overlay) { std::erase(m_overlays, &overlay); }

void RenderSystem::AddCamera(Camera& camera) {
  // A camera added again keeps its first place and is still drawn once a frame.
  if (std::find(m_cameras.begin(), m_cameras.end(), &camera) == m_cameras.end()) m_cameras.push_back(&camera);
}

void RenderSystem::RemoveCamera(Camera& camera) { std::erase(m_cameras, &camera); }

void RenderSystem::Step() {
  if (!m_device || !m_frameDrawing) return;
  m_device->BeginFrame();
  m_device->SetTarget(nullptr);
  m_device->Clear({0, 0, 0, 1});
  // The overlays are listed first: when one covers the whole screen with opaque pixels (a menu's
  // background), the cameras that draw on the screen are not drawn at all. Their draws then move
  // ahead of the overlays'.
  const size_t overlaysAt = m_device->Mark();
  DrawContext screen = DrawContext::ForScreen(*m_device);
  // Walk rule: a snapshot, so an overlay may remove itself (or another) while drawing.
  for (ScreenOverlay* overlay : std::vector<ScreenOverlay*>(m_overlays)) overlay->DrawOverlay(screen);
  // Asked before any camera draws, so only the overlays' draws count.
  const bool covered = m_device->CoveredSince(overlaysAt);
  const size_t camerasAt = m_device->Mark();
  std::vector<Camera*> cameras = m_cameras;
  // A camera with a target texture still draws when covered, since the overlays hide only the
  // screen.
  std::erase_if(cameras, [&](const Camera* c) { return covered && !c->targetTexture; });
  // Stable, so equal depths keep the order they were added in: A(1), B(0), C(1) draw as B, A, C.
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  for (Camera* camera : cameras) Render(*camera);
  m_device->MoveBefore(overlaysAt, camerasAt);
  m_device->EndFrame();
}

std::vector<Renderer*> RenderSystem::VisibleRenderers(const Camera& camera) const {
  std::vector<Renderer*> renderers = m_scene.FindObjectsOfType<Renderer>();
  std::erase_if(renderers, [&](const Renderer* r) { return !r->enabled() || !camera.DrawsLayer(r->gameObject().layer()); });
  // Creation numbers break ties, so the order stays the same from frame to frame without a stable
  // sort.
  std::sort(renderers.begin(), renderers.end(), [](const Renderer* a, const Renderer* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->creationOrder() < b->creationOrder();
  });
  return renderers;
}

void RenderSystem::Render(Camera& camera) {
  if (!m_device) return;
  if (camera.targetTexture && !camera.targetTexture->DeviceTexture(*m_device)) return;
  m_device->SetTarget(camera.targetTexture.get());
  m_device->Clear(camera.backgroundColor);
  DrawContext ctx(*m_device, camera.WorldToTargetPixels(), camera.pixelHeight());
  for (Renderer* r : VisibleRenderers(camera)) r->Draw(ctx);
  // Later draws go to the screen again, not into this camera's texture.
  m_device->SetTarget(nullptr);
}

}  // namespace eng
