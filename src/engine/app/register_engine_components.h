#pragma once
namespace eng {
class ComponentRegistry;
// The engine's component types, by the names templates use. One explicit list: a type missing
// here cannot be authored, and the linker cannot silently drop one.
void RegisterEngineComponents(ComponentRegistry& registry);
}  // namespace eng
