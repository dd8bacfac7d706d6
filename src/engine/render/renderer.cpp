/*
 * Numbers renderers as they are constructed and describes two of their fields by name.
 */
#include "engine/render/renderer.h"

namespace eng {
namespace {
uint64_t g_nextRenderer = 0;
}

Renderer::Renderer() : m_creationOrder(g_nextRenderer++) {}

void Renderer::Describe(Fields<Renderer>& f) {
  f.Field("material", &Renderer::material).Field("sortingOrder", &Renderer::sortingOrder);
}

}  // namespace eng
