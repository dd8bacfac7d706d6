#pragma once
// Something that can be drawn from. Each device gets its own copy, made on first use and freed
// with the texture or with the device, whichever goes first.
#include <cstdint>
#include <vector>

#include "engine/render/image.h"

struct SDL_Texture;

namespace eng {

class RenderDevice;

class Texture {
 public:
  Texture(int width, int height) : m_width(width), m_height(height) {}
  virtual ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return m_width; }
  int height() const { return m_height; }
  // This texture on `device`, made now if needed; null (after an error line) if it cannot be.
  SDL_Texture* DeviceTexture(RenderDevice& device);

 protected:
  virtual SDL_Texture* Create(RenderDevice& device) = 0;
  // The live device it was most recently made on, and its copy there; null if none.
  RenderDevice* LastDevice(SDL_Texture** texture = nullptr) const;

 private:
  struct Copy {
    uint64_t device;
    SDL_Texture* texture;
  };
  int m_width, m_height;
  std::vector<Copy> m_copies;  // usually one: one device per program
};

// A texture over a picture kept on the CPU side.
class ImageTexture final : public Texture {
 public:
  explicit ImageTexture(Image image);
  const Image& image() const { return m_image; }

 protected:
  SDL_Texture* Create(RenderDevice& device) override;

 private:
  Image m_image;
};

}  // namespace eng
