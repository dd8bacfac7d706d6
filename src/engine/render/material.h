#pragma once
// How a renderer is drawn: a shader kind, a tint, an optional texture and named parameters.
// Materials are shared assets; per-renderer values go in a MaterialPropertyBlock, which
// overrides the material's own values for that renderer only.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/math.h"

namespace eng {

class Sprite;

// Channel-wise product: how tints and vertex colours combine.
constexpr Color Tinted(Color c, Color tint) { return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}; }

class MaterialPropertyBlock {
 public:
  void SetFloat(std::string_view name, float value);
  void SetColor(std::string_view name, Color value);
  // 0 / transparent black when not set.
  float GetFloat(std::string_view name) const;
  Color GetColor(std::string_view name) const;
  bool HasFloat(std::string_view name) const { return FindFloat(name) != nullptr; }
  bool HasColor(std::string_view name) const { return FindColor(name) != nullptr; }
  bool isEmpty() const { return m_floats.empty() && m_colors.empty(); }
  void Clear();

  const float* FindFloat(std::string_view name) const;
  const Color* FindColor(std::string_view name) const;

 private:
  std::vector<std::pair<std::string, float>> m_floats;  // a handful at most: a list beats a map
  std::vector<std::pair<std::string, Color>> m_colors;
};

enum class Shader {
  Default,  // the picture (or, for lines, the texture) tinted by the material colour
  Outline,  // sprites: a silhouette of "_OutlineColor", "_OutlineSize" reference pixels wide, then the sprite
};

class Material final : public Asset {
 public:
  static constexpr std::string_view kFileExtensions[] = {".json"};

  // The resource "Materials/<name>", shared through Resources. A missing or broken file logs an
  // error line and yields null (and is tried again next time).
  static std::shared_ptr<Material> LoadAsset(std::string_view name);
  // {"shader": "Default" | "Outline", "color": "#RRGGBB[AA]", "texture": "<sprite name>",
  //  "floats": {"_OutlineSize": 6}, "colors": {"_OutlineColor": "#FFFFFF"}}, every key optional.
  static std::shared_ptr<Material> LoadFromFile(const std::filesystem::path& path);
  // What a renderer with no material draws with: plain, untinted.
  static const Material& Fallback();

  Shader shader = Shader::Default;
  Color color;                      // multiplied into every vertex
  std::shared_ptr<Sprite> texture;  // lines: stretched along the length; null draws plain colour

  void SetFloat(std::string_view name, float value) { m_properties.SetFloat(name, value); }
  void SetColor(std::string_view name, Color value) { m_properties.SetColor(name, value); }
  float GetFloat(std::string_view name) const { return m_properties.GetFloat(name); }
  Color GetColor(std::string_view name) const { return m_properties.GetColor(name); }

  // The renderer's block first, then the material, then `fallback`.
  float ResolveFloat(std::string_view name, const MaterialPropertyBlock& block, float fallback) const;
  Color ResolveColor(std::string_view name, const MaterialPropertyBlock& block, Color fallback) const;

 private:
  MaterialPropertyBlock m_properties;
};

}  // namespace eng
