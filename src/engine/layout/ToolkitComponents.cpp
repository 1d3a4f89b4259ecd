/*
 * Ties template names to the component classes that ComponentRegistry handles for them. The
 * strings are what templates refer to, so changing one breaks the templates that use it, while a
 * class can be renamed freely.
 */
#include "engine/layout/ToolkitComponents.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Bones.h"
#include "engine/layout/ContentSizeFitter.h"
#include "engine/layout/LayoutGroup.h"
#include "engine/scroll/ScrollRect.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/text/InputField.h"
#include "engine/text/Text.h"

namespace engine {

void RegisterToolkitComponents(ComponentRegistry& registry) {
    registry.Register<Text>("Text");
    registry.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    registry.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    registry.Register<GridLayoutGroup>("GridLayoutGroup");
    registry.Register<ContentSizeFitter>("ContentSizeFitter");
    // Here the template name differs from the class name: in C++, LayoutElement is the interface
    // that LayoutProperties implements.
    registry.Register<LayoutProperties>("LayoutElement");
    registry.Register<ScrollRect>("ScrollRect");
    registry.Register<InputField>("InputField");
    registry.Register<Animator>("Animator");
    registry.Register<Bones>("Bones");
}

} // namespace engine
