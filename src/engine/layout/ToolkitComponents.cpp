#include "engine/layout/ToolkitComponents.h"

#include "engine/layout/ContentSizeFitter.h"
#include "engine/layout/LayoutGroup.h"
#include "engine/scroll/ScrollRect.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/text/Text.h"

namespace engine {

void RegisterToolkitComponents() {
    ComponentRegistry& registry = ComponentRegistry::Main();
    registry.Register<Text>("Text");
    registry.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    registry.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    registry.Register<GridLayoutGroup>("GridLayoutGroup");
    registry.Register<ContentSizeFitter>("ContentSizeFitter");
    registry.Register<LayoutIgnore>("LayoutIgnore");
    registry.Register<ScrollRect>("ScrollRect");
}

} // namespace engine
