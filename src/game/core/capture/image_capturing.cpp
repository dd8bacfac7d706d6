/*
 * Takes a picture of the level at the end of a frame. TakeLevelScreenshot starts a sequence that
 * waits for that moment and then calls Capture, which points the capture camera at the render
 * texture made in Awake, renders, reads the rectangle back and writes it as a PNG. The path goes
 * to the callback only when the file was written.
 */
#include "game/core/capture/image_capturing.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/render_texture.h"
#include "engine/store/data_paths.h"
#include "engine/tasks/sequence_runner.h"

namespace game {
namespace {

// Holds a handle, because the component may be destroyed while the sequence waits. Capture is
// private, so it comes in as a member pointer.
eng::Sequence CaptureAtEndOfFrame(eng::Handle<ImageCapturing> self, eng::PixelRect rect,
                                  std::optional<std::string> (ImageCapturing::*capture)(eng::PixelRect),
                                  ImageCapturing::Saved onSaved) {
  co_await eng::EndOfFrame();
  ImageCapturing* c = self.Get();
  if (!c) co_return;
  std::optional<std::string> path = (c->*capture)(rect);
  if (path && onSaved) (*onSaved)(*path);
}

// Copies `from` into `to` with their bottom-left corners together (rows run top to bottom).
void CopyAtOrigin(const eng::Image& from, eng::Image& to) {
  const int rows = std::min(from.height, to.height);
  const int bytes = std::min(from.width, to.width) * 4;
  // y counts rows from the bottom: with heights 80 and 100, y = 0 copies row 79 into row 99.
  // Pixels beyond the smaller image stay as they were.
  for (int y = 0; y < rows; ++y)
    std::memcpy(&to.rgba[static_cast<size_t>((to.height - 1 - y) * to.width * 4)],
                &from.rgba[static_cast<size_t>((from.height - 1 - y) * from.width * 4)],
                static_cast<size_t>(bytes));
}

}  // namespace

void ImageCapturing::Awake() {
  const eng::RenderSystem* rs = gameObject().scene().FindService<eng::RenderSystem>();
  renderTexture = std::make_shared<eng::RenderTexture>(
      rs ? rs->screenWidth() : eng::RenderSystem::kFallbackWidth,
      rs ? rs->screenHeight() : eng::RenderSystem::kFallbackHeight);
}

void ImageCapturing::TakeLevelScreenshot(eng::PixelRect rect, Saved onSaved) {
  eng::StartSequence(*this, CaptureAtEndOfFrame(this, rect, &ImageCapturing::Capture, std::move(onSaved)));
}

std::optional<std::string> ImageCapturing::Capture(eng::PixelRect rect) {
  if (rect.width < kMinSize || rect.height < kMinSize) return std::nullopt;
  eng::Camera* camera = captureCamera.Get();
  if (!camera || !renderTexture) {
    eng::Log::Error("capture: \"" + transform().Path() +
                    "\" has no capture camera; no picture taken");
    return std::nullopt;
  }
  camera->targetTexture = renderTexture;
  camera->Render();
  // The picture keeps the size asked for, whatever size the read gives back.
  cachedTexture.emplace(rect.width, rect.height);
  eng::Image pixels = renderTexture->ReadPixels(rect);
  CopyAtOrigin(pixels, *cachedTexture);
  const std::string path = (eng::DataPaths::Cache() / kFileName).string();
  const bool saved = eng::SavePng(*cachedTexture, path, false);
  if (saved) eng::Log::Info("capture: saved " + path);
  // The cleanup comes before the result is checked, so a failed write also gives the camera its
  // normal target back.
  cachedTexture.reset();
  camera->targetTexture = nullptr;
  if (!saved) return std::nullopt;
  return path;
}

void ImageCapturing::Describe(eng::Fields<ImageCapturing>& f) {
  f.Field("captureCamera", &ImageCapturing::captureCamera);
}

}  // namespace game
