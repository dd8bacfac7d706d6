/*
 * Converts between world units, screen pixels and target pixels for an orthographic view, and
 * keeps the camera in its scene's RenderSystem list between OnEnable and OnDisable. The
 * conversions share one scale, PixelsPerUnit, taken from the target's height, so the width only
 * moves the centre and widens the view. main() searches the render system's list, so it finds a
 * camera only after OnEnable has added it.
 */
#include "engine/render/camera.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/render_system.h"
#include "engine/render/render_texture.h"

namespace eng {

Camera* Camera::main() {
  Scene* scene = Scene::Current();
  if (!scene) return nullptr;
  RenderSystem* render = scene->FindService<RenderSystem>();
  if (!render) return nullptr;
  Camera* first = nullptr;
  for (Camera* c : render->Cameras()) {
    if (c->gameObject().CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

int Camera::pixelWidth() const {
  if (targetTexture) return targetTexture->width();
  RenderSystem* rs = gameObject().scene().FindService<RenderSystem>();
  return rs ? rs->screenWidth() : RenderSystem::kFallbackWidth;
}

int Camera::pixelHeight() const {
  if (targetTexture) return targetTexture->height();
  RenderSystem* rs = gameObject().scene().FindService<RenderSystem>();
  return rs ? rs->screenHeight() : RenderSystem::kFallbackHeight;
}

float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

// A target 1920 pixels tall with size 5 gives 1920 / 10 = 192 pixels per unit. The size must not
// be zero, as the conversions multiply or divide by this.
float Camera::PixelsPerUnit() const { return static_cast<float>(pixelHeight()) / (2 * orthographicSize); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  Vector3 eye = transform().position();
  float ppu = PixelsPerUnit();
  return {eye.x + (screen.x - static_cast<float>(pixelWidth()) / 2) / ppu,
          eye.y + (screen.y - static_cast<float>(pixelHeight()) / 2) / ppu, eye.z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector3 eye = transform().position();
  float ppu = PixelsPerUnit();
  return {(world.x - eye.x) * ppu + static_cast<float>(pixelWidth()) / 2,
          (world.y - eye.y) * ppu + static_cast<float>(pixelHeight()) / 2, world.z - eye.z};
}

Affine2 Camera::WorldToTargetPixels() const {
  Vector3 eye = transform().position();
  float ppu = PixelsPerUnit();
  Affine2 m;
  m.a = ppu;
  m.d = -ppu;  // device rows run down
  m.tx = static_cast<float>(pixelWidth()) / 2 - eye.x * ppu;
  // With y negated, the eye's y is added back, so a point at the eye lands on the target's centre.
  m.ty = static_cast<float>(pixelHeight()) / 2 + eye.y * ppu;
  return m;
}

bool Camera::DrawsLayer(int layer) const {
  // The range test comes first because shifting a 32-bit value by a negative count or by 32 and
  // more is undefined.
  return layer >= 0 && layer < 32 && ((static_cast<uint32_t>(cullingMask) >> layer) & 1u);
}

void Camera::OnEnable() { gameObject().scene().Service<RenderSystem>().AddCamera(*this); }

void Camera::OnDisable() {
  if (RenderSystem* render = gameObject().scene().FindService<RenderSystem>()) render->RemoveCamera(*this);
}

void Camera::Render() { gameObject().scene().Service<RenderSystem>().Render(*this); }

void Camera::Describe(Fields<Camera>& f) {
  f.Field("orthographicSize", &Camera::orthographicSize)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("depth", &Camera::depth)
      .Field("cullingMask", &Camera::cullingMask);
}

}  // namespace eng
