#include "engine/render/texture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_set>

#include "engine/core/log.h"
#include "engine/render/render_device.h"

namespace eng {
namespace {

uint64_t g_drawFrame = 0;
uint64_t g_standInFrame = ~uint64_t{0};
bool g_inDrawFrame = false;
// The pictures whose pixels only a device holds.
std::unordered_set<const ImageTexture*>& LetGo() {
  static auto* textures = new std::unordered_set<const ImageTexture*>();
  return *textures;
}
uint64_t g_nextTextureId = 1;

// A tint of a texture is kept while drawn; a fade makes a new one every frame.
constexpr size_t kKeptTints = 4;
// A swing of ±16 degrees in half-degree steps: an idle character's limbs stay cached.
constexpr size_t kKeptTurns = 64;
// A turn not drawn for two seconds goes: what swings comes back to its angles sooner.
constexpr uint64_t kTurnKeptFrames = 120;

bool IsOpaque(const Image& image) {
  for (size_t i = 3; i < image.rgba.size(); i += 4)
    if (image.rgba[i] != 255) return false;
  return !image.empty();
}

// SDL's own modulation: (c * m) / 255, truncated.
Image Tint(const Image& src, Rgba8 t) {
  Image out = src;
  for (size_t i = 0; i < out.rgba.size(); i += 4) {
    out.rgba[i] = static_cast<uint8_t>(out.rgba[i] * t.r / 255);
    out.rgba[i + 1] = static_cast<uint8_t>(out.rgba[i + 1] * t.g / 255);
    out.rgba[i + 2] = static_cast<uint8_t>(out.rgba[i + 2] * t.b / 255);
    out.rgba[i + 3] = static_cast<uint8_t>(out.rgba[i + 3] * t.a / 255);
  }
  return out;
}

// Grey-scale dilation of the alpha channel by a disc: each row is first grown sideways by every
// half-width the disc has, then the rows of the disc's span are combined. O(radius * pixels).
Image GrowSilhouette(const Image& src, int r) {
  const int w = src.width + 2 * r, h = src.height + 2 * r;
  std::vector<uint8_t> alpha(static_cast<size_t>(w) * h, 0);
  for (int y = 0; y < src.height; ++y)
    for (int x = 0; x < src.width; ++x) alpha[static_cast<size_t>(y + r) * w + x + r] = src.At(x, y).a;

  std::vector<std::vector<uint8_t>> grown(static_cast<size_t>(r) + 1);  // [k]: max over x-k..x+k
  grown[0] = alpha;
  for (int k = 1; k <= r; ++k) {
    grown[k] = grown[k - 1];
    for (int y = 0; y < h; ++y) {
      const uint8_t* a = &alpha[static_cast<size_t>(y) * w];
      uint8_t* g = &grown[k][static_cast<size_t>(y) * w];
      for (int x = 0; x < w; ++x) {
        if (x - k >= 0) g[x] = std::max(g[x], a[x - k]);
        if (x + k < w) g[x] = std::max(g[x], a[x + k]);
      }
    }
  }

  Image out(w, h);
  std::vector<uint8_t> row(static_cast<size_t>(w));
  for (int y = 0; y < h; ++y) {
    std::fill(row.begin(), row.end(), 0);
    for (int dy = -r; dy <= r; ++dy) {
      int yy = y + dy;
      if (yy < 0 || yy >= h) continue;
      int k = static_cast<int>(std::sqrt(static_cast<float>(r * r + r - dy * dy)));  // disc of radius r + 1/2
      const uint8_t* g = &grown[std::min(k, r)][static_cast<size_t>(yy) * w];
      for (int x = 0; x < w; ++x) row[x] = std::max(row[x], g[x]);
    }
    for (int x = 0; x < w; ++x) out.Set(x, y, {255, 255, 255, row[x]});
  }
  return out;
}

// The picture stretched to `width`×`height` and turned about its centre, each pixel the nearest
// texel, as SDL's own unsmoothed turn samples.
Image TurnImage(const Image& src, double degrees, int width, int height) {
  const double radians = degrees * std::numbers::pi / 180;
  const double cs = std::cos(radians), sn = std::sin(radians);
  const int w = std::max(1, static_cast<int>(std::ceil(std::abs(width * cs) + std::abs(height * sn) - 1e-6)));
  const int h = std::max(1, static_cast<int>(std::ceil(std::abs(width * sn) + std::abs(height * cs) - 1e-6)));
  Image out(w, h);
  const auto* in = reinterpret_cast<const uint32_t*>(src.rgba.data());
  auto* to = reinterpret_cast<uint32_t*>(out.rgba.data());
  const double kx = static_cast<double>(src.width) / width, ky = static_cast<double>(src.height) / height;
  for (int y = 0; y < h; ++y) {
    const double v = y + 0.5 - h * 0.5;
    // Back from the canvas to the stretched picture: the inverse turn, stepped along the row.
    double px = (0.5 - w * 0.5) * cs + v * sn + width * 0.5, py = -(0.5 - w * 0.5) * sn + v * cs + height * 0.5;
    for (int x = 0; x < w; ++x, px += cs, py -= sn) {
      const int tx = static_cast<int>(std::floor(px * kx)), ty = static_cast<int>(std::floor(py * ky));
      if (px >= 0 && py >= 0 && tx < src.width && ty < src.height)
        to[static_cast<size_t>(y) * w + x] = in[static_cast<size_t>(ty) * src.width + tx];
    }
  }
  return out;
}

}  // namespace

uint64_t DrawFrame() { return g_drawFrame; }
void AdvanceDrawFrame() { ++g_drawFrame; }
bool InDrawFrame() { return g_inDrawFrame; }
void SetInDrawFrame(bool inFrame) { g_inDrawFrame = inFrame; }
void NoteStandIn() { g_standInFrame = g_drawFrame; }
uint64_t LastStandInFrame() { return g_standInFrame; }

Texture::Texture(int width, int height) : m_width(width), m_height(height), m_id(g_nextTextureId++) {}

void Texture::PixelsChanged() { m_id = g_nextTextureId++; }

Texture::~Texture() {
  for (const Copy& c : m_copies)
    if (RenderDevice::FindLive(c.device)) SDL_DestroyTexture(c.texture);
}

SDL_Texture* Texture::DeviceTexture(RenderDevice& device) {
  // A dead device already freed its copies.
  std::erase_if(m_copies, [](const Copy& c) { return !RenderDevice::FindLive(c.device); });
  for (const Copy& c : m_copies)
    if (c.device == device.serial()) return c.texture;
  SDL_Texture* texture = Create(device);
  if (!texture) {
    Log::Error(std::string("render: cannot create a texture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, opaque() ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  m_copies.push_back({device.serial(), texture});
  return texture;
}

RenderDevice* Texture::LastDevice(SDL_Texture** texture) const {
  for (auto it = m_copies.rbegin(); it != m_copies.rend(); ++it)
    if (RenderDevice* device = RenderDevice::FindLive(it->device)) {
      if (texture) *texture = it->texture;
      return device;
    }
  return nullptr;
}

ImageTexture::ImageTexture(Image image)
    : Texture(image.width, image.height), m_image(std::move(image)), m_opaque(IsOpaque(m_image)) {}

ImageTexture::~ImageTexture() { LetGo().erase(this); }

const Image& ImageTexture::image() const {
  if (LetGo().contains(this)) ReadBack();
  return m_image;
}

void ImageTexture::ReadBack() const {
  LetGo().erase(this);
  m_image = Image(width(), height());
  SDL_Texture* texture = nullptr;
  if (!LastDevice(&texture)) return;
  void* pixels = nullptr;
  int pitch = 0;
  uint32_t format = 0;
  SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
    Log::Error(std::string("render: cannot read a texture back: ") + SDL_GetError());
    return;
  }
  SDL_ConvertPixels(width(), height(), format, pixels, pitch, SDL_PIXELFORMAT_RGBA32, m_image.rgba.data(), width() * 4);
  SDL_UnlockTexture(texture);
}

void ImageTexture::ReadBackFrom(const RenderDevice& device) {
  std::vector<const ImageTexture*> held(LetGo().begin(), LetGo().end());
  for (const ImageTexture* t : held)
    if (t->LastDevice() == &device) t->ReadBack();
}

ImageTexture& ImageTexture::Tinted(Rgba8 tint) {
  if (tint == Rgba8{255, 255, 255, 255}) return *this;
  for (Variant& v : m_tinted)
    if (v.tint == tint) {
      v.frame = DrawFrame();
      return *v.texture;
    }
  // Only a tint this frame has not drawn may go: its draw may still be waiting to run.
  if (m_tinted.size() >= kKeptTints) {
    auto oldest = std::min_element(m_tinted.begin(), m_tinted.end(),
                                   [](const Variant& a, const Variant& b) { return a.frame < b.frame; });
    if (oldest->frame != DrawFrame()) m_tinted.erase(oldest);
  }
  m_tinted.push_back({tint, std::make_unique<ImageTexture>(Tint(image(), tint)), DrawFrame()});
  return *m_tinted.back().texture;
}

ImageTexture& ImageTexture::Silhouette(int radius) {
  auto it = m_silhouettes.find(radius);
  if (it != m_silhouettes.end()) return *it->second;
  auto texture = std::make_unique<ImageTexture>(GrowSilhouette(image(), radius));
  return *m_silhouettes.emplace(radius, std::move(texture)).first->second;
}

ImageTexture& ImageTexture::Turned(double degrees, int width, int height) {
  const int steps = static_cast<int>(std::lround(std::remainder(degrees, 360.0) / kTurnStep));
  if (steps == 0 && width == this->width() && height == this->height()) return *this;
  std::erase_if(m_turned, [](const Turn& t) { return DrawFrame() - t.frame > kTurnKeptFrames; });
  for (Turn& t : m_turned)
    if (t.steps == steps && t.width == width && t.height == height) {
      t.frame = DrawFrame();
      return *t.texture;
    }
  // As with tints: a turn this frame drew may still be waiting to run.
  if (m_turned.size() >= kKeptTurns) {
    auto oldest = std::min_element(m_turned.begin(), m_turned.end(),
                                   [](const Turn& a, const Turn& b) { return a.frame < b.frame; });
    if (oldest->frame != DrawFrame()) m_turned.erase(oldest);
  }
  m_turned.push_back(
      {steps, width, height, std::make_unique<ImageTexture>(TurnImage(image(), steps * kTurnStep, width, height)), DrawFrame()});
  return *m_turned.back().texture;
}

SDL_Texture* ImageTexture::Create(RenderDevice& device) {
  const uint32_t format = device.textureFormat();
  // Streaming: a software texture can then be read back (it is the same surface either way).
  SDL_Texture* texture = SDL_CreateTexture(device.renderer(), format,
                                           device.software() ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                                           width(), height());
  if (!texture) return nullptr;
  const Image& image = this->image();
  if (format == SDL_PIXELFORMAT_RGBA32) {
    SDL_UpdateTexture(texture, nullptr, image.rgba.data(), width() * 4);
  } else {
    std::vector<uint8_t> pixels(image.rgba.size());
    SDL_ConvertPixels(width(), height(), SDL_PIXELFORMAT_RGBA32, image.rgba.data(), width() * 4, format,
                      pixels.data(), width() * 4);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), width() * 4);
  }
  if (device.software()) {
    m_image = Image();
    LetGo().insert(this);
  }
  return texture;
}

}  // namespace eng
