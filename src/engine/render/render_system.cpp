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

void RenderSystem::RemoveOverlay(ScreenOverlay& overlay) { std::erase(m_overlays, &overlay); }

void RenderSystem::Step() {
  if (!m_device || !m_frameDrawing) return;
  m_device->SetTarget(nullptr);
  m_device->Clear({0, 0, 0, 1});
  std::vector<Camera*> cameras = m_scene.FindObjectsOfType<Camera>();
  std::erase_if(cameras, [](const Camera* c) { return !c->enabled(); });
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  for (Camera* camera : cameras) Render(*camera);
  DrawContext screen = DrawContext::ForScreen(*m_device);
  // Walk rule: a snapshot, so an overlay may remove itself (or another) while drawing.
  for (ScreenOverlay* overlay : std::vector<ScreenOverlay*>(m_overlays)) overlay->DrawOverlay(screen);
}

std::vector<Renderer*> RenderSystem::VisibleRenderers(const Camera& camera) const {
  std::vector<Renderer*> renderers = m_scene.FindObjectsOfType<Renderer>();
  std::erase_if(renderers, [&](const Renderer* r) { return !r->enabled() || !camera.DrawsLayer(r->gameObject().layer()); });
  std::sort(renderers.begin(), renderers.end(), [](const Renderer* a, const Renderer* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->creationOrder() < b->creationOrder();
  });
  return renderers;
}

void RenderSystem::Render(Camera& camera) {
  if (!m_device) return;
  SDL_Texture* target = nullptr;
  if (camera.targetTexture && !(target = camera.targetTexture->DeviceTexture(*m_device))) return;
  m_device->SetTarget(target);
  m_device->Clear(camera.backgroundColor);
  DrawContext ctx(*m_device, camera.WorldToTargetPixels(), camera.pixelHeight());
  for (Renderer* r : VisibleRenderers(camera)) r->Draw(ctx);
  m_device->SetTarget(nullptr);
}

}  // namespace eng
