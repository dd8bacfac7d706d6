#pragma once
// Something that can be drawn from. Each device gets its own copy, made on first use and freed
// with the texture or with the device, whichever goes first.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/render/image.h"

struct SDL_Texture;

namespace eng {

class RenderDevice;

// Counts the frames the render system records; caches keep what the current one still draws.
uint64_t DrawFrame();
void AdvanceDrawFrame();
// Between a device's BeginFrame and EndFrame (draws outside one run at once).
bool InDrawFrame();
void SetInDrawFrame(bool inFrame);
// A draw of the current frame used a stand-in picture, so the next one draws differently.
void NoteStandIn();
uint64_t LastStandInFrame();

class Texture {
 public:
  Texture(int width, int height);
  virtual ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return m_width; }
  int height() const { return m_height; }
  // Never reused, unlike an SDL texture's address: tells two frames' draws apart. A texture
  // whose pixels change in place must call PixelsChanged, or a frame that draws it the same way
  // as the last one is not drawn again.
  uint64_t id() const { return m_id; }
  // Every texel fully opaque: drawn without blending.
  virtual bool opaque() const { return false; }
  // This texture on `device`, made now if needed; null (after an error line) if it cannot be.
  SDL_Texture* DeviceTexture(RenderDevice& device);

 protected:
  virtual SDL_Texture* Create(RenderDevice& device) = 0;
  // The pixels were replaced: draws of it count as new ones.
  void PixelsChanged();
  // The live device it was most recently made on, and its copy there; null if none.
  RenderDevice* LastDevice(SDL_Texture** texture = nullptr) const;

 private:
  struct Copy {
    uint64_t device;
    SDL_Texture* texture;
  };
  int m_width, m_height;
  uint64_t m_id;
  std::vector<Copy> m_copies;  // usually one: one device per program
};

// A texture over a picture. Once a software device holds the pixels, the CPU copy is let go and
// read back from the device when asked for again, so a picture is not kept twice.
class ImageTexture final : public Texture {
 public:
  explicit ImageTexture(Image image);
  ~ImageTexture() override;
  const Image& image() const;
  bool opaque() const override { return m_opaque; }

  // The picture with every texel's colour multiplied by `tint`, as SDL's modulation would draw
  // it: baked once per value so copies stay on SDL's fast blitters. Made on first use; the last
  // few values are kept.
  ImageTexture& Tinted(Rgba8 tint);
  // The picture's shape in white, grown by `radius` texels on every side (and so that much larger),
  // for outlines. Made on first use for each radius.
  ImageTexture& Silhouette(int radius);
  // The picture stretched to `width`×`height` and turned `degrees` clockwise (rows run down)
  // about its centre, sampled at the nearest texel, on a canvas just large enough for it, whose
  // centre is the picture's. The angle is taken in steps of kTurnStep degrees, so a limb swinging
  // back and forth reuses its rasters and its copies stay upright, on SDL's fast blitters. The
  // most recently drawn few are kept.
  ImageTexture& Turned(double degrees, int width, int height);
  static constexpr double kTurnStep = 0.5;

 protected:
  SDL_Texture* Create(RenderDevice& device) override;

 private:
  struct Variant {
    Rgba8 tint;
    std::unique_ptr<ImageTexture> texture;
    uint64_t frame;  // last drawn
  };
  // Reads the pixels back into m_image from the device holding them.
  void ReadBack() const;
  friend class RenderDevice;
  // Before `device` goes: the pictures only it holds are read back.
  static void ReadBackFrom(const RenderDevice& device);

  mutable Image m_image;  // empty while only a device holds the pixels
  bool m_opaque;
  std::vector<Variant> m_tinted;
  struct Turn {
    int steps, width, height;
    std::unique_ptr<ImageTexture> texture;
    uint64_t frame;  // last drawn
  };
  std::vector<Turn> m_turned;
  std::map<int, std::unique_ptr<ImageTexture>> m_silhouettes;
};

}  // namespace eng
