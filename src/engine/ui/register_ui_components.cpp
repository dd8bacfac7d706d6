/*
 * Adds the UI toolkit's component types to the registry in a single chain of calls.
 */
#include "engine/ui/register_ui_components.h"

#include "engine/core/component_type.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/navigator.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/skeleton_graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace eng::ui {

// A new UI component type joins as one more link in this chain. FocusFrame is listed because it is
// a component; UiNavigator, from the same header, is a scene service and is not.
void RegisterUiComponents(ComponentRegistry& registry) {
  registry.Add<RectTransform>()
      .Add<Canvas>()
      .Add<CanvasScaler>()
      .Add<CanvasGroup>()
      .Add<RectMask2D>()
      .Add<Image>()
      .Add<RawImage>()
      .Add<FocusFrame>()
      .Add<Text>()
      .Add<SkeletonGraphic>()
      .Add<Button>()
      .Add<Toggle>()
      .Add<ToggleGroup>()
      .Add<ScrollRect>()
      .Add<ScrollList>()
      .Add<ScrollCellView>();
}

}  // namespace eng::ui
