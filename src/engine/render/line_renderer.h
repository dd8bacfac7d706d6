#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_context.h"
#include "engine/render/renderer.h"

namespace eng {

// A thick polyline: a triangle strip with mitred joins (a sharp corner's mitre is cut at twice
// the half-width) and optional round caps. Width and colour run from start to end by length.
// The material tints it; a material texture is stretched once along the whole line.
class LineRenderer final : public Renderer {
 public:
  std::vector<Vector3> positions;  // world points, or local ones when !useWorldSpace
  float startWidth = 0.1f;         // world units
  float endWidth = 0.1f;
  Color startColor;
  Color endColor;
  bool useWorldSpace = true;
  int numCapVertices = 0;  // 0: square ends at the points; more: round caps this smooth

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

  std::vector<Vertex> m_vertices;  // kept between frames to save the allocations
  std::vector<int> m_indices;
};

}  // namespace eng
