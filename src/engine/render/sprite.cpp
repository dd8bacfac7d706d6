#include "engine/render/sprite.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/content/resources.h"
#include "engine/core/log.h"

namespace eng {
namespace {

struct SpriteSettings {
  float pixelsPerUnit = Sprite::kDefaultPixelsPerUnit;
  Vector2 pivot{0.5f, 0.5f};
};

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

}  // namespace

Sprite::Sprite(Image image, float pixelsPerUnit, Vector2 pivot, float rasterScale)
    : m_texture(std::make_unique<ImageTexture>(std::move(image))),
      m_pixelsPerUnit(pixelsPerUnit),
      m_pivot(pivot),
      m_rasterScale(rasterScale) {}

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
  float scale = path.extension() == ".svg" ? kSvgRasterScale : 1;
  std::optional<Image> image = LoadImageFile(path.string(), scale);
  if (!image) return nullptr;
  SpriteSettings settings = ReadSettings(path);
  return std::make_shared<Sprite>(std::move(*image), settings.pixelsPerUnit, settings.pivot, scale);
}

std::shared_ptr<Sprite> Sprite::FromImage(Image image, float pixelsPerUnit, Vector2 pivot) {
  return std::make_shared<Sprite>(std::move(image), pixelsPerUnit, pivot);
}

Vector2 Sprite::size() const {
  return {static_cast<float>(m_texture->width()) / texelsPerUnit(),
          static_cast<float>(m_texture->height()) / texelsPerUnit()};
}

ImageTexture& Sprite::TextureFor(float devicePixelsPerTexel) const {
  constexpr float kFinest = 0.6f;
  ImageTexture* level = m_texture.get();
  for (size_t i = 0; devicePixelsPerTexel < kFinest && level->width() > 1 && level->height() > 1; ++i) {
    if (i == m_halves.size()) m_halves.push_back(std::make_unique<ImageTexture>(Half(level->image())));
    level = m_halves[i].get();
    devicePixelsPerTexel *= 2;
  }
  return *level;
}

ImageTexture& Sprite::Silhouette(int radius) const {
  auto it = m_silhouettes.find(radius);
  if (it != m_silhouettes.end()) return *it->second;
  // A sprite is outlined at one or two sizes at a time; a screen resize must not pile them up.
  constexpr size_t kKeep = 4;
  if (m_silhouettes.size() >= kKeep) m_silhouettes.clear();
  auto texture = std::make_unique<ImageTexture>(GrowSilhouette(m_texture->image(), radius));
  return *m_silhouettes.emplace(radius, std::move(texture)).first->second;
}

}  // namespace eng
