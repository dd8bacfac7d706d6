#pragma once
// Base of everything a camera draws. The render system gathers the enabled renderers on active
// objects each frame and draws them by (sortingOrder, creation order).
#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/render/material.h"

namespace eng {

class DrawContext;

class Renderer : public Component {
 public:
  Renderer();

  std::shared_ptr<Material> material;  // shared, never copied; null draws plain
  int sortingOrder = 0;                // higher draws later, on top

  void SetPropertyBlock(const MaterialPropertyBlock& block) { m_block = block; }
  void GetPropertyBlock(MaterialPropertyBlock& block) const { block = m_block; }
  const MaterialPropertyBlock& propertyBlock() const { return m_block; }
  // The material to draw with: `material`, or the plain fallback.
  const Material& drawMaterial() const { return material ? *material : Material::Fallback(); }
  // Creation order, the tie-break between equal sorting orders.
  uint64_t creationOrder() const { return m_creationOrder; }

  // Draws in world space.
  virtual void Draw(DrawContext& ctx) = 0;

  static void Describe(Fields<Renderer>& f);

 private:
  MaterialPropertyBlock m_block;
  uint64_t m_creationOrder;
};

}  // namespace eng
