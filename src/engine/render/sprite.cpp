#include "engine/render/sprite.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/render/raster_cache.h"

namespace eng {
namespace {

struct SpriteSettings {
  float pixelsPerUnit = Sprite::kDefaultPixelsPerUnit;
  Vector2 pivot{0.5f, 0.5f};
};

// Rasters not drawn for this many frames are let go.
constexpr uint64_t kKeepFrames = 120;
// More rasters than this of one sprite are let go oldest first.
constexpr size_t kMaxRasters = 8;

// Every live sprite, so rasters of sprites no longer drawn are let go too: a sprite kept alive by
// a screen or the asset cache would otherwise hold every size it was ever drawn at.
std::set<const Sprite*>& LiveSprites() {
  static auto* sprites = new std::set<const Sprite*>;  // never freed: sprites may outlive statics
  return *sprites;
}
uint64_t g_lastSweep = 0;

// Reads the optional sidecar; a broken one logs and leaves the defaults.
SpriteSettings ReadSettings(std::filesystem::path path) {
  SpriteSettings settings;
  path.replace_extension(".json");
  std::ifstream in(path);
  if (!in) return settings;
  try {
    nlohmann::json j = nlohmann::json::parse(in);
    if (j.contains("pixelsPerUnit")) settings.pixelsPerUnit = j.at("pixelsPerUnit").get<float>();
    if (j.contains("pivot")) settings.pivot = {j.at("pivot").at(0).get<float>(), j.at("pivot").at(1).get<float>()};
    if (settings.pixelsPerUnit <= 0) throw std::runtime_error("pixelsPerUnit must be positive");
  } catch (const std::exception& e) {
    Log::Error("render: bad sprite settings \"" + path.string() + "\": " + e.what());
    return SpriteSettings();
  }
  return settings;
}

// Each texel of the result averages a 2×2 block (fewer at odd edges), colours weighted by alpha
// so transparent texels do not darken the rim.
Image Half(const Image& src) {
  Image out((src.width + 1) / 2, (src.height + 1) / 2);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      int r = 0, g = 0, b = 0, a = 0, n = 0;
      for (int sy = 2 * y; sy < std::min(2 * y + 2, src.height); ++sy)
        for (int sx = 2 * x; sx < std::min(2 * x + 2, src.width); ++sx) {
          Rgba8 c = src.At(sx, sy);
          r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a, ++n;
        }
      if (a == 0) continue;
      out.Set(x, y, {static_cast<uint8_t>(r / a), static_cast<uint8_t>(g / a), static_cast<uint8_t>(b / a),
                     static_cast<uint8_t>(a / n)});
    }
  return out;
}

// The size a PNG file's header gives, without reading its pixels.
std::optional<std::pair<int, int>> PngSize(const std::filesystem::path& path) {
  unsigned char head[24] = {};
  std::ifstream in(path, std::ios::binary);
  in.read(reinterpret_cast<char*>(head), sizeof head);
  constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (!in || !std::equal(std::begin(kSignature), std::end(kSignature), head) ||
      !std::equal(head + 12, head + 16, "IHDR"))
    return std::nullopt;
  auto big = [&](int at) { return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3]; };
  int w = big(16), h = big(20);
  if (w <= 0 || h <= 0) return std::nullopt;
  return std::pair{w, h};
}

// How far apart two sizes are, as a scale factor either way.
float Distance(int w0, int h0, int w1, int h1) {
  return std::abs(std::log(static_cast<float>(w0) * static_cast<float>(h0) /
                           (static_cast<float>(w1) * static_cast<float>(h1))));
}

}  // namespace

Sprite::Sprite(Image image, float pixelsPerUnit, Vector2 pivot)
    : m_width(image.width),
      m_height(image.height),
      m_pixelsPerUnit(pixelsPerUnit),
      m_pivot(pivot),
      m_bitmap(std::make_unique<ImageTexture>(std::move(image))) {
  LiveSprites().insert(this);
}

Sprite::Sprite(std::string svg, std::string origin, int width, int height, float pixelsPerUnit, Vector2 pivot)
    : m_svg(std::move(svg)),
      m_origin(std::move(origin)),
      m_hash(m_svg.empty() ? 0 : raster_cache::ContentHash(m_svg)),
      m_width(width),
      m_height(height),
      m_pixelsPerUnit(pixelsPerUnit),
      m_pivot(pivot) {
  LiveSprites().insert(this);
}

Sprite::~Sprite() { LiveSprites().erase(this); }

void Sprite::SweepIdleRasters() {
  const uint64_t now = DrawFrame();
  if (now < g_lastSweep + kKeepFrames) return;
  g_lastSweep = now;
  for (const Sprite* sprite : LiveSprites())
    std::erase_if(sprite->m_rasters, [&](const Raster& r) { return r.frame + kKeepFrames < now; });
}

std::shared_ptr<Sprite> Sprite::LoadAsset(std::string_view name) {
  static std::set<std::string, std::less<>> missing;  // so a missing sprite is reported once
  if (missing.contains(name)) return nullptr;
  std::shared_ptr<Sprite> sprite = Resources::Load<Sprite>("Sprites/" + std::string(name));
  if (!sprite) sprite = Resources::Load<Sprite>(name);
  if (!sprite) {
    Log::Error("render: no sprite \"" + std::string(name) + "\"");
    missing.emplace(name);
    return nullptr;
  }
  sprite->SetName(std::string(name));  // the authored name, not the resource path
  return sprite;
}

std::shared_ptr<Sprite> Sprite::LoadFromFile(const std::filesystem::path& path) {
  SpriteSettings settings = ReadSettings(path);
  if (path.extension() == ".svg") {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
      Log::Error("render: cannot read image \"" + path.string() + "\"");
      return nullptr;
    }
    return FromSvg(std::move(text).str(), path.string(), settings.pixelsPerUnit, settings.pivot);
  }
  if (std::optional<std::pair<int, int>> size = path.extension() == ".png" ? PngSize(path) : std::nullopt)
    return std::shared_ptr<Sprite>(
        new Sprite("", path.string(), size->first, size->second, settings.pixelsPerUnit, settings.pivot));
  std::optional<Image> image = LoadImageFile(path.string());
  if (!image) return nullptr;
  return std::make_shared<Sprite>(std::move(*image), settings.pixelsPerUnit, settings.pivot);
}

std::shared_ptr<Sprite> Sprite::FromImage(Image image, float pixelsPerUnit, Vector2 pivot) {
  return std::make_shared<Sprite>(std::move(image), pixelsPerUnit, pivot);
}

std::shared_ptr<Sprite> Sprite::FromSvg(std::string svg, const std::string& origin, float pixelsPerUnit, Vector2 pivot) {
  std::optional<std::pair<int, int>> size = SvgNominalSize(svg);
  if (!size) {
    Log::Error("render: cannot read image \"" + origin + "\": its <svg> gives no size in pixels");
    return nullptr;
  }
  return std::shared_ptr<Sprite>(new Sprite(std::move(svg), origin, size->first, size->second, pixelsPerUnit, pivot));
}

Vector2 Sprite::size() const {
  return {static_cast<float>(m_width) / m_pixelsPerUnit, static_cast<float>(m_height) / m_pixelsPerUnit};
}

ImageTexture& Sprite::Picture(int width, int height, bool mirrorX, bool mirrorY) const {
  SweepIdleRasters();
  width = std::clamp(width, 1, kMaxRasterSide);
  height = std::clamp(height, 1, kMaxRasterSide);
  return m_svg.empty() ? BitmapPicture(width, height, mirrorX, mirrorY) : SvgPicture(width, height, mirrorX, mirrorY);
}

ImageTexture& Sprite::Bitmap() const {
  if (!m_bitmap) {
    std::optional<Image> image = LoadImageFile(m_origin);  // logs when it cannot
    if (image && (image->width != m_width || image->height != m_height)) {
      Log::Error("render: image \"" + m_origin + "\" changed size since it was first read");
      image.reset();
    }
    m_bitmap = std::make_unique<ImageTexture>(image ? std::move(*image) : Image(m_width, m_height));
  }
  return *m_bitmap;
}

ImageTexture& Sprite::Keep(int width, int height, bool mirrorX, bool mirrorY, Image image) const {
  Trim();
  m_rasters.push_back({width, height, mirrorX, mirrorY, std::make_unique<ImageTexture>(std::move(image)), DrawFrame()});
  return *m_rasters.back().texture;
}

void Sprite::Trim() const {
  const uint64_t now = DrawFrame();
  std::erase_if(m_rasters, [&](const Raster& r) { return r.frame + kKeepFrames < now; });
  while (m_rasters.size() >= kMaxRasters) {
    auto oldest = std::min_element(m_rasters.begin(), m_rasters.end(),
                                   [](const Raster& a, const Raster& b) { return a.frame < b.frame; });
    if (oldest->frame == now) break;  // its draw may still be waiting to run
    m_rasters.erase(oldest);
  }
}

ImageTexture& Sprite::SvgPicture(int width, int height, bool mirrorX, bool mirrorY) const {
  const uint64_t now = DrawFrame();
  Raster* plain = nullptr;
  Raster* nearest = nullptr;
  for (Raster& r : m_rasters) {
    if (r.width == width && r.height == height) {
      if (r.mirrorX == mirrorX && r.mirrorY == mirrorY) {
        r.frame = now;
        return *r.texture;
      }
      if (!r.mirrorX && !r.mirrorY) plain = &r;
    }
    if (r.mirrorX == mirrorX && r.mirrorY == mirrorY &&
        (!nearest || Distance(r.width, r.height, width, height) < Distance(nearest->width, nearest->height, width, height)))
      nearest = &r;
  }
  if (plain) return Keep(width, height, mirrorX, mirrorY, Mirrored(plain->texture->image(), mirrorX, mirrorY));
  // A size asked for in an earlier frame too has settled: it gets its own raster. One that is new
  // this frame (a tween passing through) is stood in for by the nearest raster. A draw outside a
  // frame (a capture) always gets its own.
  std::erase_if(m_asked, [&](const Asked& a) { return a.frame + 2 < now; });
  auto asked = std::find_if(m_asked.begin(), m_asked.end(),
                            [&](const Asked& a) { return a.width == width && a.height == height; });
  bool settled = asked != m_asked.end() && asked->frame < now;
  if (nearest && !settled && InDrawFrame()) {
    if (asked == m_asked.end()) m_asked.push_back({width, height, now});
    nearest->frame = now;
    NoteStandIn();
    return *nearest->texture;
  }
  if (asked != m_asked.end()) m_asked.erase(asked);
  std::optional<Image> image = raster_cache::Load(m_hash, width, height);
  if (!image) {
    image = RasterizeSvg(m_svg, width, height, m_origin);
    if (image && image->width == width && image->height == height) raster_cache::Store(m_hash, *image);
    if (!image) image = Image(width, height);  // drawn as nothing; the error is logged
  }
  return Keep(width, height, mirrorX, mirrorY, Mirrored(*image, mirrorX, mirrorY));
}

ImageTexture& Sprite::BitmapPicture(int width, int height, bool mirrorX, bool mirrorY) const {
  constexpr float kFinest = 0.6f;
  float devicePixelsPerTexel = std::sqrt(static_cast<float>(width) * static_cast<float>(height) /
                                         (static_cast<float>(m_width) * static_cast<float>(m_height)));
  ImageTexture* level = &Bitmap();
  for (size_t i = 0; devicePixelsPerTexel < kFinest && level->width() > 1 && level->height() > 1; ++i) {
    if (i == m_halves.size()) m_halves.push_back(std::make_unique<ImageTexture>(Half(level->image())));
    level = m_halves[i].get();
    devicePixelsPerTexel *= 2;
  }
  if (!mirrorX && !mirrorY) return *level;
  for (Raster& r : m_rasters)
    if (r.width == level->width() && r.height == level->height() && r.mirrorX == mirrorX && r.mirrorY == mirrorY) {
      r.frame = DrawFrame();
      return *r.texture;
    }
  return Keep(level->width(), level->height(), mirrorX, mirrorY, Mirrored(level->image(), mirrorX, mirrorY));
}

}  // namespace eng
