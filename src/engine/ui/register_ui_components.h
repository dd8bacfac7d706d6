#pragma once
namespace eng {
class ComponentRegistry;
}
namespace eng::ui {
// The UI toolkit's component types, by the names templates use ("Image", "Button", ...).
void RegisterUiComponents(ComponentRegistry& registry);
}  // namespace eng::ui
