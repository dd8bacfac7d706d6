#pragma once
// Renders the finished level through a dedicated camera and saves it as "shared img.png" in the
// temporary cache folder.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/render/image.h"
#include "game/foundation/callback.h"

namespace eng {
class Camera;
class RenderTexture;
}  // namespace eng

namespace game {

class ImageCapturing final : public eng::Component {
 public:
  static constexpr const char* kFileName = "shared img.png";
  static constexpr int kMinSize = 64;  // pixels; a smaller rectangle writes nothing

  eng::Handle<eng::Camera> captureCamera;
  std::shared_ptr<eng::RenderTexture> renderTexture;  // the screen's size, made on wake
  std::optional<eng::Image> cachedTexture;            // only during a capture

  void Awake() override;
  // The file's full path, once written.
  using Saved = std::optional<Callback<std::string>>;

  // Writes the file at the end of this frame, then tells `onSaved` (not when nothing was
  // written). `rect` is in pixels, origin bottom-left.
  void TakeLevelScreenshot(eng::PixelRect rect, Saved onSaved = std::nullopt);

  static void Describe(eng::Fields<ImageCapturing>& f);

 private:
  // The path written, or nothing.
  std::optional<std::string> Capture(eng::PixelRect rect);
};

}  // namespace game
