#pragma once
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/enum_names.h"

#include "engine/core/math.h"
#include "engine/render/draw_context.h"
#include "engine/render/renderer.h"

namespace eng {

// How a material's texture lies along a line: once over the whole length, or repeated every
// (mean width x the texture's width / height) along it, so a pattern keeps its proportions.
enum class LineTextureMode { Stretch, Tile };

// A thick polyline: a triangle strip with mitred joins (a sharp corner's mitre is cut at twice
// the half-width) and optional round caps. Width and colour run from start to end by length.
// The material tints it and lays its texture along the line by `textureMode`.
class LineRenderer final : public Renderer {
 public:
  std::vector<Vector3> positions;  // world points, or local ones when !useWorldSpace
  float startWidth = 0.1f;         // world units
  float endWidth = 0.1f;
  Color startColor;
  Color endColor;
  bool useWorldSpace = true;
  int numCapVertices = 0;  // 0: square ends at the points; more: round caps this smooth
  LineTextureMode textureMode = LineTextureMode::Stretch;

  int positionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int count) { positions.resize(static_cast<size_t>(std::max(count, 0))); }
  // Out-of-range indices are ignored (and read as the origin).
  void SetPosition(int index, Vector3 position);
  Vector3 GetPosition(int index) const;
  void SetPositions(std::vector<Vector3> points) { positions = std::move(points); }

  void Draw(DrawContext& ctx) override;

  static void Describe(Fields<LineRenderer>& f);

 private:
  void AddCap(Vector2 centre, Vector2 normal, Vector2 outward, float halfWidth, Vertex base);
  // Quads that restart the texture at every multiple of `tileLength` along the line.
  void AddTiles(const std::vector<float>& along, float tileLength, size_t firstVertex);

  std::vector<Vertex> m_vertices;  // kept between frames to save the allocations
  std::vector<int> m_indices;
};

}  // namespace eng

template <>
struct eng::EnumMembers<eng::LineTextureMode> {
  static constexpr std::pair<eng::LineTextureMode, std::string_view> kList[] = {
      {eng::LineTextureMode::Stretch, "Stretch"}, {eng::LineTextureMode::Tile, "Tile"}};
};
