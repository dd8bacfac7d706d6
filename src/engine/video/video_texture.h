#pragma once
// A texture whose pixels are replaced from the CPU, frame after frame (a playing video).
#include <cstdint>
#include <vector>

#include "engine/render/texture.h"

namespace eng::video {

class VideoTexture final : public Texture {
 public:
  // Starts fully transparent.
  VideoTexture(int width, int height);

  // Takes width × height RGBA pixels, rows top to bottom. Main thread.
  void Upload(std::vector<uint8_t> rgba);
  const std::vector<uint8_t>& pixels() const { return m_rgba; }

 protected:
  SDL_Texture* Create(RenderDevice& device) override;

 private:
  std::vector<uint8_t> m_rgba;
};

}  // namespace eng::video
